#!/usr/bin/env bash
# Builds the packages and checks the installed game: lintian finds nothing wrong with the Debian
# package and desktop-file-validate nothing with its menu entry; the package unpacked into a
# scratch root wins a proof script headless, still wins after the whole install is moved to
# another prefix, and without its content says clearly what is missing; `cmake --install` to a
# prefix wins too.
#   scripts/package-test.sh [preset]     (default: the release preset, which it builds)
set -euo pipefail
cd "$(dirname "$0")/.."
# What ships is the release build (link-time optimised, unused code dropped): the program the
# size figures measure, not the default build's.
preset="${1:-release}"
build="build/$preset"
bash scripts/setup.sh play package
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

(cd "$build" && cpack -G "DEB;TGZ" >/dev/null)
deb=$(ls "$build"/boltfall-*.deb | head -n1)
echo "package: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb -I "$deb" | sed -n 's/^ Depends:/depends:/p'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"

# Informational tags stay (fonts shipped in the game's own content folder, the build's own
# compiler flags); an error or a warning fails. lintian's note on running as root is no finding.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no errors or warnings"
desktop-file-validate "$scratch/root/usr/share/applications/boltfall.desktop"
echo "desktop entry: valid"
# The manual page is made from --help: an option of the program is in it.
grep -qF '.BI \-\-level " N"' <(zcat "$scratch/root/usr/share/man/man6/boltfall.6.gz") \
  || { echo "the manual page lacks the options" >&2; exit 1; }

wins() {
  local game="$1"
  local line
  line=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --level 2 --script Scripts/2.play \
         --data-dir "$scratch/data-$RANDOM" 2>/dev/null | tail -n1)
  echo "$game: $line"
  [[ "$line" == "level 2: won,"* ]]
}

wins "$scratch/root/usr/games/boltfall"
# Moved to another prefix, it finds its content beside itself again.
mkdir -p "$scratch/elsewhere"
mv "$scratch/root/usr" "$scratch/elsewhere/opt"
wins "$scratch/elsewhere/opt/games/boltfall"
# An install to a prefix of the player's choice, as the README shows.
cmake --install "$build" --strip --prefix "$scratch/prefix" >/dev/null
wins "$scratch/prefix/games/boltfall"

# Without its content it stops with an error that names the folders it tried.
rm -rf "$scratch/elsewhere/opt/share/boltfall/content"
if out=$(SDL_VIDEODRIVER=dummy "$scratch/elsewhere/opt/games/boltfall" --headless --frames 1 \
         --data-dir "$scratch/data-missing" 2>&1); then
  echo "the game started without its content" >&2
  exit 1
fi
echo "$out" | grep -q "was not found" || { echo "unclear error: $out" >&2; exit 1; }
echo "missing content: $(echo "$out" | head -n1)"
echo "package test passed"
