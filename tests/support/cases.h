// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameterised tests: each case carries a name, which names its test in the
// test list (and in ctest) instead of a dump of the case's bytes.
#pragma once
#include <gtest/gtest.h>

#include <string>

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
