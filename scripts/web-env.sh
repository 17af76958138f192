# The environment the distribution's emscripten needs; sourced by the web build scripts.
# Never set EM_CACHE: the distribution ships a frozen, prebuilt system library cache.
# emscripten's tools find their JavaScript modules (acorn and others) in the distribution's folder.
export NODE_PATH=/usr/share/nodejs
# emscripten's generated loader prefers fetch() when node has it, and fails to read local files
# with it; configure-time test programs run under node would all fail.
export NODE_OPTIONS=--no-experimental-fetch
# pkg-config under emconfigure and emcmake reads this variable in place of PKG_CONFIG_PATH.
export EM_PKG_CONFIG_PATH="${BOLTFALL_WEB_PREFIX:-$(pwd)/build/web-deps/prefix}/lib/pkgconfig"
export PKG_CONFIG_PATH="$EM_PKG_CONFIG_PATH"
