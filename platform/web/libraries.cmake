# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The libraries for the page, under the names the desktop's build finds them
# by: SDL2, SDL2_mixer and libxmp as scripts/web_libs.sh built them for the
# web into MOXTREL_WEB_LIBS, stb's headers from Debian's package. The page has
# no threads to link: its game thread is a fiber.
set(MOXTREL_WEB_LIBS "" CACHE PATH "Where scripts/web_libs.sh installed SDL2, SDL2_mixer and libxmp for the web")
set(web_includes ${MOXTREL_WEB_LIBS}/include/SDL2 ${MOXTREL_WEB_LIBS}/include)
foreach(library SDL2:libSDL2.a SDL2_MIXER:libSDL2_mixer.a XMP:libxmp.a)
  string(REPLACE ":" ";" parts ${library})
  list(GET parts 0 name)
  list(GET parts 1 file)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_includes}"
    INTERFACE_LINK_LIBRARIES ${MOXTREL_WEB_LIBS}/lib/${file})
endforeach()
# SDL2_mixer plays through SDL.
set_property(TARGET PkgConfig::SDL2_MIXER APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)
add_library(Threads::Threads INTERFACE IMPORTED)
