// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Two runtime functions that SDL's own JavaScript calls by name, which the
// runtime includes only when something asks for them: its sound starts at the
// first click or key through autoResumeAudioContext, and it calls back through dynCall.
mergeInto(LibraryManager.library, {
  moxtrel_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  moxtrel_sdl_runtime: function() {},
});
