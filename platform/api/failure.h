// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone's error reporting, as the host gives it: what went wrong with a
// file is a notice for the player (on the host's standard error too), one
// line naming the file (as a host path) and the reason.
#pragma once
#include <string>

// A failure the game goes on after, such as a save that could not be written.
void ReportFileProblem(const char* file, const char* reason);
// A failure that ends the run (the game still ends in its own way): said the
// same way, and the process then ends with a failure status. Only the first
// is said, so a run that ends on a failure says so in one line.
void ReportEndingFailure(const char* file, const char* reason);
// For the host: the exit status the failures ask for, 1 after an ending failure, else 0.
int FailureExitStatus();
// For the host: the line the ending failure was said in; empty when there was none.
std::string EndingFailure();
