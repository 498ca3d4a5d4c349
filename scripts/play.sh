#!/usr/bin/env bash
# Builds Glimmerly and plays it: a window when there is a display, else a headless demo that
# writes screenshots to build/screenshots/. Needs only the game's own libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play --target glimmerly
exec build/play/app/glimmerly "$@"
