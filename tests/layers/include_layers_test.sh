#!/usr/bin/env bash
# The layer check on the real tree, and on two small trees that show it can fail: a loop between
# two game folders is found, and a loop inside folders named as one layer is let through.
#   tests/layers/include_layers_test.sh SOURCE_ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
check=$root/tools/check_include_layers.py
kernel=engine/core,engine/input,engine/meta,engine/routine
work=$(mktemp -d "${TMPDIR:-/tmp}/glim-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/loop/game/a" "$work/loop/game/b" "$work/loop/engine/core"
echo '#include "game/b/b.h"' >"$work/loop/game/a/a.h"
echo '#include "engine/core/c.h"' >"$work/loop/game/b/b.h"
echo '#include "game/a/a.h"' >"$work/loop/game/b/b.cpp"
echo '' >"$work/loop/engine/core/c.h"
if python3 "$check" "$work/loop" >"$work/out.txt"; then
  echo "FAIL: a loop between game/a and game/b was not found" >&2
  exit 1
fi
grep -q "game/a, game/b" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }
python3 "$check" --one-layer game/a,game/b "$work/loop" >/dev/null ||
  { echo "FAIL: a loop inside one named layer was refused" >&2; exit 1; }

python3 "$check" --one-layer "$kernel" "$root"
