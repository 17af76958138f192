# The browser build's compiler (included by the top CMakeLists.txt under emscripten): the one
# header its C++ library has only in experimental form, found before the library's own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/include")
# That form is the one the compiler has to use, and it says so at every coroutine.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
