#!/usr/bin/env bash
# Plays the browser build (scripts/web.sh) in headless Chromium: a level's proof script wins in
# the page, its progress survives a reload and a hostile address (whose parameters are refused),
# a mouse click and a finger's taps play the game while a second tab of it waits without starting,
# and a hidden tab holds the level's clock still until it is shown again (tests/web/play.js); a
# board made by taps in the editor is shared, won from its link, and hostile links are refused
# (tests/web/share.js).
# Pictures and the figures (result.json) land in build/web/test.
#   scripts/web-test.sh [LEVEL]     (default: level 1; Chromium from $BOLTFALL_CHROMIUM or PATH)
# Installs Chromium and npm first, where they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
level="${1:-1}"
bash scripts/setup.sh web-test
chromium="${BOLTFALL_CHROMIUM:-$(command -v chromium)}"
dist=build/web/dist
[ -f "$dist/boltfall.wasm" ] || { echo "web-test: no browser build in $dist: run scripts/web.sh first" >&2; exit 1; }

# The driver, exactly as the committed lock file pins it.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json)
fi
node tests/web/play.js --dist "$dist" --out build/web/test --level "$level" --chromium "$chromium"
node tests/web/share.js --dist "$dist" --out build/web/test/share --chromium "$chromium"
echo "web-test: level $level won in the page, its progress survived a reload and a hostile address, mouse and touch played, a second tab waited, a hidden tab held the clock; a board made by taps in the editor was shared and won from its link, hostile links refused; pictures in build/web/test"
