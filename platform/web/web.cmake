# The browser build of the game (included by app/CMakeLists.txt under emscripten): the page's
# side of the game, the libraries built by scripts/web-deps.sh, and the content packed into the
# page's file system as the folder "content" beside the program (see ContentLocator).
set(BOLTFALL_WEB_DEPS "" CACHE PATH "The libraries built for the browser (build/web-deps/prefix)")
set(BOLTFALL_WEB_SOUNDS_DIR "" CACHE PATH "The sounds made by a native build (its content/Audio)")
if(NOT EXISTS "${BOLTFALL_WEB_SOUNDS_DIR}/Music.ogg")
  message(FATAL_ERROR "BOLTFALL_WEB_SOUNDS_DIR (${BOLTFALL_WEB_SOUNDS_DIR}) holds no sounds: scripts/web.sh makes them with a native build")
endif()

target_sources(boltfall PRIVATE "${CMAKE_SOURCE_DIR}/platform/web/web_page.cpp"
  "${CMAKE_SOURCE_DIR}/platform/web/page_runner.cpp")
add_dependencies(boltfall boltfall_fonts)

# pkg-config names only a static library's own archive; what it needs in turn is linked here by
# path (a bare -lNAME would make emcc fetch its own port of NAME).
foreach(lib pixman-1 png16 z freetype vorbis ogg)
  target_link_libraries(boltfall PRIVATE "${BOLTFALL_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

set(content_folders
  "${BOLTFALL_CONTENT_DIR}/Levels@/content/Levels"
  "${BOLTFALL_CONTENT_DIR}/Scripts@/content/Scripts"
  "${BOLTFALL_WEB_SOUNDS_DIR}@/content/Audio"
  "${BOLTFALL_GENERATED_CONTENT_DIR}/Fonts@/content/Fonts")
foreach(folder ${content_folders})
  target_link_options(boltfall PRIVATE "SHELL:--preload-file ${folder}")
endforeach()
# The packed files are made at link time, so a changed level or sound links again.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS
  "${BOLTFALL_CONTENT_DIR}/Levels/*" "${BOLTFALL_CONTENT_DIR}/Scripts/*" "${BOLTFALL_WEB_SOUNDS_DIR}/*")
set_property(TARGET boltfall APPEND PROPERTY LINK_DEPENDS ${content_files} "${CMAKE_SOURCE_DIR}/platform/web/sdl-js-deps.rsp")

target_link_options(boltfall PRIVATE
  # SDL built outside emscripten's ports needs these runtime helpers named (a response file keeps
  # the '$' of their names).
  "@${CMAKE_SOURCE_DIR}/platform/web/sdl-js-deps.rsp"
  # The player's store lives in the browser's storage (the page mounts it before the game starts).
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_boltfall_stored_int,_boltfall_ui_point,_boltfall_world_point")
