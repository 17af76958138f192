#!/usr/bin/env bash
# Remakes the README's pictures with the game's own --screenshot: a level in play and the win
# screen. Run after a build (scripts/test.sh or scripts/play.sh); writes docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/default/app/boltfall
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Level 24 two seconds in, after its first bolt has been picked up: the level is still being
# played when the script ends, which the game's exit status 5 says.
printf 'wait 2\ntap %s\n' "$(sed -n 's/^tap //p' content/Scripts/24.play | head -n1)" > "$scratch/level.play"
status=0
"$game" --level 24 --script "$scratch/level.play" --ads none --data-dir "$scratch/a" \
  --screenshot "$out/level.png" >/dev/null || status=$?
[ "$status" -eq 5 ] || { echo "level 24's picture: exit status $status, not 5 (still playing)" >&2; exit 1; }
# Level 3 won by its proof, then the win screen after its celebration.
{ cat content/Scripts/3.play; printf 'wait 3\n'; } > "$scratch/win.play"
"$game" --level 3 --script "$scratch/win.play" --ads none --data-dir "$scratch/b" \
  --screenshot "$out/win.png" >/dev/null
echo "wrote $out/level.png and $out/win.png"
