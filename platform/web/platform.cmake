# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The phone's platform on the page: the shared services, the desktop's
# keyboard and controller input, and the web back end in place of the
# desktop's window, threads and single instance. SDL2, SDL2_mixer and libxmp
# are built for the web by scripts/web_libs.sh into MOXTREL_WEB_LIBS.
set(MOXTREL_WEB_LIBS "" CACHE PATH "Where scripts/web_libs.sh installed SDL2, SDL2_mixer and libxmp for the web")
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/web/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/(desktop[^/]*|threads|instance)\\.cpp$")
list(APPEND PLATFORM_SOURCES platform/desktop_input.cpp platform/desktop_key_downs.cpp platform/desktop_controller.cpp)
add_library(moxtrel_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(moxtrel_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(moxtrel_platform SYSTEM PRIVATE ${MOXTREL_WEB_LIBS}/include/SDL2 ${MOXTREL_WEB_LIBS}/include)
target_link_libraries(moxtrel_platform PUBLIC moxtrel_resources
  ${MOXTREL_WEB_LIBS}/lib/libSDL2_mixer.a ${MOXTREL_WEB_LIBS}/lib/libSDL2.a ${MOXTREL_WEB_LIBS}/lib/libxmp.a)
# Under Emscripten xmp.h includes emscripten.h inside its extern "C", where
# C++ templates cannot be: included first, its guard keeps it out of there.
set_source_files_properties(platform/fmod.cpp PROPERTIES COMPILE_OPTIONS "-include;emscripten.h")
