#!/usr/bin/env bash
# Builds the browser version of the game into build/web/dist (index.html, boltfall.js,
# boltfall.wasm, boltfall.data) and prints its sizes. Serve that folder and open index.html; the
# address may choose a shipped proof and its level (index.html?level=2&script=Scripts/2.play plays it).
# Installs emscripten and the libraries' build tools first, where they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game's own packages too: the sounds come from a native build of the sound synthesiser.
bash scripts/setup.sh play web
start=$(date +%s)

# The libraries, built once for the browser.
bash scripts/web-deps.sh
deps=$(date +%s)

# The sounds are made by the sound synthesiser, a program of the build machine: a native build
# of that target alone.
cmake -S . -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOLTFALL_TESTS=OFF -DBOLTFALL_BENCH=OFF > /dev/null
cmake --build build/web-host --target boltfall_sounds > /dev/null
sounds=$(date +%s)

source scripts/web-env.sh
cmake --preset web > build/web-configure.log 2>&1 || { cat build/web-configure.log; exit 1; }
cmake --build --preset web
end=$(date +%s)

dist=build/web/dist
rm -rf "$dist"
mkdir -p "$dist"
cp build/web/app/boltfall.js build/web/app/boltfall.wasm build/web/app/boltfall.data platform/web/index.html "$dist/"

echo "web: built in $((end - start)) s (libraries $((deps - start)) s, sounds $((sounds - deps)) s, game $((end - sounds)) s)"
printf '%-16s %10s %10s\n' file bytes gzip
bytes() { stat -c %s "$dist/$1"; }
gzipped() { gzip -9c "$dist/$1" | wc -c; }
for f in index.html boltfall.js boltfall.wasm boltfall.data; do
  printf '%-16s %10d %10d\n' "$f" "$(bytes "$f")" "$(gzipped "$f")"
done
printf '%-16s %10d %10d\n' "wasm + data" $(($(bytes boltfall.wasm) + $(bytes boltfall.data))) \
  $(($(gzipped boltfall.wasm) + $(gzipped boltfall.data)))
