#!/usr/bin/env bash
# CI, second half: the whole suite built with clang, then a one-minute run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/test.sh clang
if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 60
fi
