#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to
# the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target boltfall
exec ./build/default/app/boltfall "$@"
