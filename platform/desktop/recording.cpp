#include "platform/desktop/recording.h"

#include <fstream>

#include "platform/api/winuser.h"
#include "platform/services/key_script.h"

void SessionRecording::PassEnded(const KeyStates& keys, DWORD tick) {
    std::string names;
    // However the session ended, its end is the one Record line written last.
    for (int key : PhoneKeys())
        if (key != VK_F10 && keys.IsDown(key)) names += std::string(" ") + KeyName(key);
    if (!names.empty()) script_ += std::to_string(pass_) + names + "  # tick " + std::to_string(tick) + "\n";
    pass_++;
}

bool SessionRecording::Write() const {
    if (!Active()) return true;
    std::ofstream out(path_);
    out << "# recorded in a window: PASS KEYS, with the tick of the pass\n"
        << script_ << pass_ << " " << KeyName(VK_F10) << "  # the session ended\n";
    out.close();  // a write that fails may only show when the stream is flushed
    return static_cast<bool>(out);
}
