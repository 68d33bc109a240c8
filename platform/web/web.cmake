# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The web back end: the page's canvas, clock and storage, its threads as
# fibers, and the desktop's keyboard, controller and sound, which SDL serves
# in the browser as well.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_library(moxtrel_platform_web STATIC ${WEB_SOURCES}
  desktop/input.cpp desktop/key_downs.cpp desktop/controller.cpp desktop/key_map.cpp desktop/mixer_sound.cpp)
target_link_libraries(moxtrel_platform_web PUBLIC moxtrel_platform_api)
target_link_libraries(moxtrel_platform_web PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::XMP PkgConfig::STB)
# stb_image is a header of its own: other warnings than ours.
set_source_files_properties(web/stb_image.cpp PROPERTIES COMPILE_OPTIONS "-w")
# Under Emscripten xmp.h includes emscripten.h inside its extern "C", where
# C++ templates cannot be: included first, its guard keeps it out of there.
set_source_files_properties(desktop/mixer_sound.cpp PROPERTIES COMPILE_OPTIONS "-include;emscripten.h")
