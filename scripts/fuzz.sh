#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for SECONDS (default 30)
# on a corpus seeded from the shipped content. Anything found lands in build/fuzz/findings/ and
# the script fails. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(scene_file picture script paint_order); fi

GLIM_WITH_FUZZ=1 scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
# The corpus grows from run to run; the seeds are copied in whenever they are missing.
seed() {
  local corpus=$1
  shift
  mkdir -p "$corpus"
  for f in "$@"; do
    [[ -f "$f" ]] || continue
    local name
    name=$(echo "$f" | tr '/ ' '__')
    [[ -e "$corpus/$name" ]] || cp "$f" "$corpus/$name"
  done
}
mapfile -t scenes < <(find content -name '*.json')
mapfile -t pictures < <(find content fuzz/seeds/picture -name '*.png' -o -name '*.jpg')
mapfile -t scripts < <(find fuzz/seeds/script -type f)
mapfile -t orders < <(find fuzz/seeds/paint_order -type f)
seed "$out/corpus/scene_file" "${scenes[@]}"
seed "$out/corpus/picture" "${pictures[@]}"
seed "$out/corpus/script" "${scripts[@]}"
seed "$out/corpus/paint_order" "${orders[@]}"

mkdir -p "$out/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  echo "fuzzing $t for ${seconds} s"
  dict=()
  if [[ -f "fuzz/$t.dict" ]]; then dict=(-dict="fuzz/$t.dict"); fi
  if ! "$out/fuzz/${t}_fuzz" "$out/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$t-" >"$out/$t.log" 2>&1; then
    echo "fuzz target $t found a fault; see $out/$t.log and $out/findings/"
    tail -40 "$out/$t.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$out/$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status
