# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page: moxtrel.js and moxtrel.wasm, the shipped packs and sounds packed
# as moxtrel.data (with moxtrel-data.js to load them), the page itself and
# the zip library, all in MOXTREL_PAGE_DIR (build-web/ by scripts/web.sh).
set(MOXTREL_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is put together")
set(MOXTREL_JSZIP "" CACHE FILEPATH "jszip.min.js, from npm")
set(PAGE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/web/page)

add_executable(moxtrel host/web_main.cpp host/key_config.cpp host/report.cpp host/user_folder.cpp)
target_link_libraries(moxtrel PRIVATE moxtrel_app moxtrel_platform_web PkgConfig::SDL2)
set_target_properties(moxtrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MOXTREL_PAGE_DIR}
  # Debian's emscripten finds its acorn where Debian's node keeps it.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
# Asyncify lets the main thread give the browser its turn and the game
# thread live as a fiber; the page's storage is IndexedDB (IDBFS).
target_link_options(moxtrel PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','callMain','lengthBytesUTF8','stringToUTF8']" "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  --js-library ${CMAKE_SOURCE_DIR}/platform/web/sdl_runtime.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=moxtrel_sdl_runtime)
set_property(TARGET moxtrel APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/sdl_runtime.js)

# What ships beside the program, under /shipped in the page's file system.
set(SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)
add_custom_target(shipped_files ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SHIPPED_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${SHIPPED_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOUND_DIR} ${SHIPPED_DIR}/audio
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ART_DIR}/levs ${SHIPPED_DIR}/levs
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${MOXTREL_PAGE_DIR}/moxtrel.data
    --preload ${SHIPPED_DIR}@/shipped --js-output=${MOXTREL_PAGE_DIR}/moxtrel-data.js --no-heap-copy
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAGE_SOURCE_DIR}/index.html ${PAGE_SOURCE_DIR}/moxtrel-page.js
    ${PAGE_SOURCE_DIR}/moxtrel-page.css ${MOXTREL_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MOXTREL_JSZIP} ${MOXTREL_PAGE_DIR}/jszip.min.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MOXTREL_HOST_TOOLS}/icons/64/moxtrel.png ${MOXTREL_PAGE_DIR}/moxtrel-icon.png
  COMMENT "Packing the shipped packs and sounds, and the page")
add_dependencies(shipped_files sounds moxtrel_resources)
add_dependencies(moxtrel shipped_files)
