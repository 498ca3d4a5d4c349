#!/usr/bin/env bash
# The layer check on the real tree, and on a small tree that shows it can fail: a loop between two
# game folders and a longer one around three engine folders are both found.
#   tests/layers/include_layers_test.sh SOURCE_ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
check=$root/tools/check_include_layers.py
work=$(mktemp -d "${TMPDIR:-/tmp}/glim-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/loop/game/a" "$work/loop/game/b" "$work/loop/engine/core" "$work/loop/engine/meta" \
  "$work/loop/engine/routine"
echo '#include "game/b/b.h"' >"$work/loop/game/a/a.h"
echo '#include "engine/core/c.h"' >"$work/loop/game/b/b.h"
echo '#include "game/a/a.h"' >"$work/loop/game/b/b.cpp"
echo '#include "engine/meta/m.h"' >"$work/loop/engine/core/c.h"
echo '#include "engine/routine/r.h"' >"$work/loop/engine/meta/m.h"
echo '' >"$work/loop/engine/routine/r.h"
echo '#include "engine/core/c.h"' >"$work/loop/engine/routine/r.cpp"
if python3 "$check" "$work/loop" >"$work/out.txt"; then
  echo "FAIL: the loops in the fixture were not found" >&2
  exit 1
fi
grep -q "game/a, game/b" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }
grep -q "engine/core, engine/meta, engine/routine" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }

python3 "$check" "$root"
