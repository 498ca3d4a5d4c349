#!/usr/bin/env bash
# Draws the desktop icon's PNG sizes (packaging/icons/) from content/Common/icon.svg, through
# the SVG renderer the game uses (the project's check_svg tool).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target glim_check_svg >/dev/null
mkdir -p packaging/icons
for size in 16 24 32 48 64 128 256 512; do
  build/dev/tools/art/check_svg --size "packaging/icons/$size.png" "$size" content/Common/icon.svg
done
ls -l packaging/icons
