// Each pack's progress: the highest level started, in the pack's "inc.val".
#pragma once

void ReadProgress();
void WriteProgress();
bool FileExists(const char* path);
