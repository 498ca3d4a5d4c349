#!/usr/bin/env bash
# Takes the screenshots the desktop metadata shows (packaging/screenshots/), with the headless
# runner of an optimised build: the home screen, the selection and the dress-up.
#   scripts/take-screenshots.sh [GLIMMERLY_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-}
if [ -z "$bin" ]; then
  cmake --preset play >/dev/null
  cmake --build --preset play --target glimmerly >/dev/null
  bin=build/play/app/glimmerly
fi
out=packaging/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cat >"$work/script.txt" <<SCRIPT
setting HouseAds.Fill 0
wait 4
screenshot $work/home.png
click Play
wait 1.5
screenshot $work/selection.png
click DressUp
wait 2
click UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0
wait 1.2
click UICanvas/DressUpUI/SidePanel/ItemScroll/Dresses/Item1
wait 1.3
screenshot $work/dressup.png
SCRIPT
"$bin" --headless --data-dir "$work/data" --script "$work/script.txt"
for name in home selection dressup; do cp "$work/$name.png" "$out/$name.png"; done
ls -l "$out"
