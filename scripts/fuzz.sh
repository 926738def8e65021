#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (folder build-fuzz/) and runs them.
#   scripts/fuzz.sh                  every target for 60 seconds, all four at once
#   scripts/fuzz.sh <target> [sec]   one target (filter, rewriter, rtf, tkprof), 600 s by default
#   scripts/fuzz.sh all <sec>        every target for that long, all four at once
#   scripts/fuzz.sh <target|all> 0   only builds
# Each run reads its seeds (fuzz/corpus/<target>) and the inputs earlier runs stopped on
# (the tests' fuzz_cases folders), and keeps what it learns in build-fuzz/corpus/<target>.
# An input that crashes or breaks a promise is written to build-fuzz/findings/<target>/;
# the run's log is build-fuzz/logs/<target>.log. The exit status is 1 when any run found
# something or did not start.
# VANDREL_FUZZ_SEED=<n> fuzzes from that seed, without what earlier runs learned, and stops
# after a fixed number of inputs (about what this many seconds try on an 8-core
# machine), with the same addresses in every process: the inputs then come in the same
# order in every run (for the rich-text target, in every run of one folder), a faster
# machine tries no more of them and a slower one a prefix (.ci/run sets it; see
# fuzz/README.md). Changing a target or adding an input to a fuzz_cases folder changes
# the order: run it again then. Without a seed every run explores anew and keeps what it
# learns, which is what the long runs are for.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

targets=(filter rewriter rtf tkprof)
selection=("${targets[@]}")
seconds=60
if [[ $# -gt 0 && "$1" != all ]]; then
  [[ " ${targets[*]} " == *" $1 "* ]] || vandrel_fail "unknown fuzz target \"$1\" (one of: ${targets[*]}, all)"
  selection=("$1")
  seconds=600
fi
[[ $# -gt 1 ]] && seconds="$2"
[[ "$seconds" =~ ^[0-9]+$ ]] || vandrel_fail "the run time is a number of seconds, not \"$seconds\""

build_dir="$VANDREL_ROOT/build-fuzz"
vandrel_install_packages
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  vandrel_log "configuring $build_dir with clang"
  CC=clang CXX=clang++ cmake -S "$VANDREL_ROOT" -B "$build_dir" -G Ninja -DVANDREL_FUZZ=ON
fi
vandrel_log "building ${selection[*]/#/fuzz_}"
cmake --build "$build_dir" --target "${selection[@]/#/fuzz_}"
[[ "$seconds" -eq 0 ]] && exit 0

# The same leak suppressions as the sanitizer tests: the font configuration library keeps
# its caches to the end of the process.
# (The targets run from the build folder: see below.)
export LSAN_OPTIONS="suppressions=../scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The rich-text target lays documents out with Qt's fonts, without a display.
export QT_QPA_PLATFORM=offscreen

# The options, then the folders of known inputs, of each target.
options_of() {
  case "$1" in
    filter) echo "-max_len=4096" ;;
    rewriter) echo "-max_len=2048" ;;
    rtf) echo "-max_len=4096 -dict=../fuzz/rtf.dict" ;;
    tkprof) echo "-max_len=4096" ;;
  esac
}
known_inputs_of() {
  local folder
  for folder in "../fuzz/corpus/$1" "../tests/$2/fuzz_cases"; do
    [[ -d "$folder" ]] && echo "$folder"
  done
}
# Inputs a minute, a little under what an 8-core machine tries with the four running at once.
inputs_per_minute_of() {
  case "$1" in
    filter) echo 150000 ;;
    rewriter) echo 100000 ;;
    rtf) echo 45000 ;;
    tkprof) echo 250000 ;;
  esac
}
tests_of() {
  case "$1" in
    filter) echo filter ;;
    rewriter) echo dialect ;;
    rtf) echo rtf ;;
    tkprof) echo query ;;
  esac
}

mkdir -p "$build_dir/logs"
pids=()
# The targets run from the build folder, and every path they get is relative to it: the
# length of a path moves every address behind it.
fixed_run=()
if [[ -n "${VANDREL_FUZZ_SEED:-}" ]]; then
  # The fuzzer learns the values the code compares, addresses among them. A seeded run
  # keeps them alike from one run and one clone to the next: no randomised layout and the
  # same environment. Qt's hashes would otherwise take a new seed in every process.
  fixed_run=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/nonexistent QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen
    "LSAN_OPTIONS=$LSAN_OPTIONS" "UBSAN_OPTIONS=$UBSAN_OPTIONS" setarch "$(uname -m)" -R)
fi
for target in "${selection[@]}"; do
  corpus="corpus/$target"
  findings="findings/$target"
  limit=()
  if [[ -n "${VANDREL_FUZZ_SEED:-}" ]]; then
    corpus="corpus-seed-$VANDREL_FUZZ_SEED/$target"
    limit=(-seed="$VANDREL_FUZZ_SEED" -runs=$(($(inputs_per_minute_of "$target") * seconds / 60)) -reload=0)
  fi
  (
    cd "$build_dir"
    [[ -z "${VANDREL_FUZZ_SEED:-}" ]] || rm -rf "$corpus"
    mkdir -p "$corpus" "$findings"
    # shellcheck disable=SC2046 # the options and folders are words of their own
    exec "${fixed_run[@]}" "./bin/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 "${limit[@]}" -artifact_prefix="$findings/" $(options_of "$target") \
      "$corpus" $(known_inputs_of "$target" "$(tests_of "$target")")
  ) >"$build_dir/logs/$target.log" 2>&1 &
  pids+=($!)
  vandrel_log "fuzz_$target runs for $seconds s (log: build-fuzz/logs/$target.log)"
done

failed=()
for i in "${!selection[@]}"; do
  target="${selection[$i]}"
  if wait "${pids[$i]}"; then
    vandrel_log "fuzz_$target: clean ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$build_dir/logs/$target.log" | grep -o '[0-9]*$' || echo '?') inputs)"
  else
    failed+=("$target")
    printf '\n==> fuzz_%s stopped; the end of its log:\n' "$target" >&2
    tail -n 60 "$build_dir/logs/$target.log" >&2
  fi
done
[[ ${#failed[@]} -eq 0 ]] || vandrel_fail "fuzz runs that found something: ${failed[*]} (inputs in build-fuzz/findings/)"
