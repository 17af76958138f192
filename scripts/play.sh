#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to
# the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh play
# The default build holds the suite and the benchmarks, whose libraries only scripts/test.sh
# installs: without them it is the game alone.
suite=OFF
bash scripts/setup.sh --check test && suite=ON
cmake --preset default -DBOLTFALL_TESTS=$suite -DBOLTFALL_BENCH=$suite >/dev/null
cmake --build --preset default --target boltfall
exec ./build/default/app/boltfall "$@"
