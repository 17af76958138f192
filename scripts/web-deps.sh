#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly with the distribution's
# emscripten, from the distribution's own source packages and without any download but those
# packages: emscripten's ports fetch from the internet and are never used. Results land in
# build/web-deps/prefix; a library already built is skipped, so a second run takes seconds.
#   scripts/web-deps.sh
# Logs: build/web-deps/logs/<library>.log. Times: build/web-deps/timings.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work="$root/build/web-deps"
src="$work/src"
prefix="$work/prefix"
logs="$work/logs"
jobs="$(nproc)"
mkdir -p "$src" "$prefix/lib/pkgconfig" "$prefix/include" "$logs"
source "$root/scripts/web-env.sh"

# ---------------------------------------------------------------- sources
# Each library by its source package and the version the base release ships: the security suite's
# source files are not always on the mirror, and the upstream tarball is all the build needs.
sources=(
  "zlib=1:1.2.13.dfsg-1 zlib_1.2.13.dfsg.orig.tar.bz2"
  "libpng1.6=1.6.39-2+deb12u5 libpng1.6_1.6.39.orig.tar.gz"
  "pixman pixman_0.42.2.orig.tar.gz"
  "cairo cairo_1.16.0.orig.tar.xz"
  "libogg libogg_1.3.5.orig.tar.xz"
  "libvorbis libvorbis_1.3.7.orig.tar.gz"
  "libsdl2 libsdl2_2.26.5+dfsg.orig.tar.gz"
  "libsdl2-mixer libsdl2-mixer_2.6.2+dfsg.orig.tar.xz"
  "freetype freetype_2.12.1+dfsg.orig.tar.xz"
  "libsdl2-ttf libsdl2-ttf_2.20.1+dfsg.orig.tar.xz"
  "box2d box2d_2.4.1.orig.tar.gz"
  "sqlite3 sqlite3_3.40.1.orig.tar.xz"
  "nlohmann-json3 nlohmann-json3_3.11.2.orig.tar.gz"
)

# The machine's apt configuration is left as it is: the source entries, the package lists they
# bring and apt's cache live in build/web-deps/apt, handed to apt through its own options, so no
# root is needed and /etc/apt and /var/lib/apt are not written. The entries are the machine's own
# binary ones (its mirror, suites and keys) with the type deb-src.
apt_dir="$work/apt"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  # As root apt would download as the user _apt, who cannot write to a build folder.
  -o "APT::Sandbox::User=$(id -un)")

private_apt_sources() {
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
    > "$apt_dir/sources.list" || true
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Each stanza that lists binary packages, again for their sources.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:([^\n]*[ \t])?deb([ \t]|\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$file" > "$apt_dir/sources.list.d/$(basename "$file")"
  done
  apt-get "${apt_options[@]}" update -qq
}

fetch_sources() {
  local missing=() entry
  for entry in "${sources[@]}"; do
    [ -f "$src/${entry#* }" ] || missing+=("${entry%% *}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  private_apt_sources
  # Some Debian parts (a .diff.gz) are missing from the mirror; only the tarballs matter, so
  # the exit status is judged by them below.
  (cd "$src" && apt-get "${apt_options[@]}" source --download-only -qq "${missing[@]}" > "$logs/apt-source.log" 2>&1) || true
  for entry in "${sources[@]}"; do
    [ -f "$src/${entry#* }" ] || { echo "missing source tarball ${entry#* } (see $logs/apt-source.log)" >&2; exit 1; }
  done
}

# Unpacks the tarball of a source package into a fresh build/web-deps/src/<name>.
unpack() {
  local name=$1 entry
  for entry in "${sources[@]}"; do
    [ "${entry%% *}" = "$name" ] || [[ "${entry%% *}" == "$name="* ]] || continue
    rm -rf "${src:?}/$name"
    mkdir -p "$src/$name"
    tar xf "$src/${entry#* }" -C "$src/$name" --strip-components=1
    return 0
  done
  echo "no source package $name" >&2
  exit 1
}

# ---------------------------------------------------------------- building
emcmake_flags=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node
  "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
  -DBUILD_SHARED_LIBS=OFF)

# built NAME FUNCTION: runs FUNCTION in the unpacked source of NAME unless NAME is built already,
# by this same recipe (a changed recipe builds the library again).
built() {
  local name=$1 step=$2 stamp="$prefix/.built-$1" start recipe
  recipe=$(declare -f "$step" | sha256sum | cut -d' ' -f1)
  [ "$(cat "$stamp" 2>/dev/null)" = "$recipe" ] && return 0
  start=$(date +%s)
  unpack "$name"
  if ! (cd "$src/$name" && "$step") > "$logs/$name.log" 2>&1; then
    echo "web-deps: $name failed; the end of $logs/$name.log:" >&2
    tail -n 30 "$logs/$name.log" >&2
    exit 1
  fi
  printf '%-16s %4d s\n' "$name" $(($(date +%s) - start)) | tee -a "$work/timings.txt"
  echo "$recipe" > "$stamp"
}

# pkg_file NAME VERSION LIBRARY [REQUIRES]: the pkg-config file the game's build looks a library
# up by, where the library's own build writes none for a static build.
pkg_file() {
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for the browser build
Version: $2
Requires: ${4:-}
Libs: -L\${prefix}/lib -l$3
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
EOF
}

cmake_library() {  # cmake_library [options...]: configure, build and install the current source
  emcmake cmake -S . -B build-em "${emcmake_flags[@]}" "$@"
  cmake --build build-em -j"$jobs"
  cmake --install build-em
}

build_zlib() {
  # Its CMake project always adds a shared library, which emscripten refuses; its configure does not.
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" install
}

build_libpng() {
  cmake_library -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include"
}

build_pixman() {
  cat > emscripten.cross <<'EOF'
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
strip = 'emstrip'
pkgconfig = 'pkg-config'

[properties]
needs_exe_wrapper = true

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF
  meson setup build-em --cross-file emscripten.cross --prefix="$prefix" --buildtype=release \
    -Ddefault_library=static -Dmmx=disabled -Dsse2=disabled -Dssse3=disabled -Dvmx=disabled \
    -Darm-simd=disabled -Dneon=disabled -Da64-neon=disabled -Diwmmxt=disabled -Dmips-dspr2=disabled \
    -Dloongson-mmi=disabled -Dgnu-inline-asm=disabled -Dopenmp=disabled -Dgtk=disabled \
    -Dlibpng=disabled -Dtests=disabled -Dtimers=false
  ninja -C build-em -j"$jobs" install
  # Its build asks for threads, which the page goes without (a threaded page needs a worker pool
  # and cross-origin isolation); the library links and draws without them.
  sed -i 's/ -pthread//g; s/ -sPTHREAD_POOL_SIZE=[0-9]*//g' "$prefix/lib/pkgconfig/pixman-1.pc"
}

build_cairo() {
  # WebAssembly traps on a call through a function pointer of another signature, which cairo
  # makes when it flattens curves; the patch gives those calls adapters of the right type.
  patch -p1 < "$root/platform/web/cairo-wasm-fnptr.patch"
  # The float word order probe greps a native object file, which a wasm object is not; the
  # mutex implementation must be named once threads are off.
  env ax_cv_c_float_words_bigendian=no "CPPFLAGS=-I$prefix/include" "LDFLAGS=-L$prefix/lib" \
    emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static \
    --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm --disable-qt \
    --disable-quartz --disable-quartz-font --disable-quartz-image --disable-win32 --disable-win32-font \
    --disable-os2 --disable-beos --disable-drm --disable-gallium --enable-png --disable-gl --disable-glesv2 \
    --disable-glesv3 --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl \
    --disable-script --disable-ft --disable-fc --disable-ps --disable-pdf --disable-svg --disable-test-surfaces \
    --disable-tee --disable-xml --disable-pthread --disable-gobject --disable-trace --disable-interpreter \
    --disable-symbol-lookup --disable-valgrind --disable-gtk-doc "CFLAGS=-O2 -DCAIRO_NO_MUTEX=1"
  emmake make -j"$jobs" -C src install
}

build_libogg() { cmake_library -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_library; }

build_libsdl2() { cmake_library -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF -DSDL_TEST=OFF; }

build_libsdl2_mixer() {
  # The engine decodes its clips itself and hands the mixer raw samples: no decoder is needed.
  cmake_library -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  pkg_file SDL2_mixer 2.6.2 SDL2_mixer sdl2
}

build_freetype() {
  # With the zlib built above: without one it compiles in a copy of its own, whose symbols then
  # clash with the real one at link time.
  cmake_library -DFT_REQUIRE_ZLIB=ON "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2_ttf() {
  cmake_library -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  pkg_file SDL2_ttf 2.20.1 SDL2_ttf "sdl2 freetype2"
}

build_box2d() {
  cmake_library -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  pkg_file box2d 2.4.1 box2d
}

build_sqlite3() {
  # The source tree generates its single-file form with native tools (tclsh and the host compiler).
  ./configure --disable-tcl > /dev/null
  make sqlite3.c
  # No threads, no extension loading (no dlopen in a page); the store needs nothing more.
  emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION=1
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

build_nlohmann_json3() { cmake_library -DJSON_BuildTests=OFF -DJSON_Install=ON; }

fetch_sources
for name in zlib libpng1.6 pixman cairo libogg libvorbis libsdl2 libsdl2-mixer freetype libsdl2-ttf box2d \
            sqlite3 nlohmann-json3; do
  step="build_${name//-/_}"
  built "$name" "${step%1.6}"
done
echo "web-deps: the libraries are in $prefix"
