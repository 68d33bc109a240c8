# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes out of the build folder the shipped files that are no longer shipped
# (a level renamed or renumbered in data/), so that a pack never shows the old
# copy beside the new one. Only files an earlier build copied are touched: the
# list of them is kept in MANIFEST, so levels saved in the editor and progress
# files stay.
# Usage: cmake -DSOURCE=DIR -DBUILD=DIR -DMANIFEST=FILE -P prune_shipped.cmake
cmake_minimum_required(VERSION 3.16)
file(GLOB_RECURSE shipped RELATIVE ${SOURCE} LIST_DIRECTORIES false ${SOURCE}/*)
get_filename_component(build "${BUILD}" REALPATH)
if(EXISTS ${MANIFEST})
  file(STRINGS ${MANIFEST} copied)
  foreach(name IN LISTS copied)
    set(old "${build}/${name}")
    # Never through a link, neither the file nor a folder on its way.
    get_filename_component(real "${old}" REALPATH)
    if(NOT name IN_LIST shipped AND real STREQUAL old AND EXISTS "${old}")
      file(REMOVE "${old}")
      # A pack renamed leaves its old folder empty: an empty pack would still be listed.
      get_filename_component(folder "${old}" DIRECTORY)
      file(GLOB left "${folder}/*")
      if(NOT left)
        file(REMOVE_RECURSE "${folder}")
      endif()
    endif()
  endforeach()
endif()
list(JOIN shipped "\n" lines)
file(WRITE ${MANIFEST} "${lines}\n")
