#!/usr/bin/env bash
# Builds Glimmerly and plays it: a window when there is a display, else a headless demo that
# writes screenshots to build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glimmerly
exec build/release/app/glimmerly "$@"
