// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Host file names as the phone's wide text.
#pragma once
#include <string>

namespace codepage {
// A host file name in UTF-16. A name that is not UTF-8 keeps each stray byte
// b as the lone surrogate 0xDC00 + b: the listing still shows the entry, and
// no conversion to the code page carries it (WideCharToMultiByte puts its
// default character there and says so).
std::u16string WideHostName(const std::string& name);
}  // namespace codepage
