#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (folder build-fuzz/) and runs them.
#   scripts/fuzz.sh replay           CI's gate: every target once over its seeds and saved
#                                    cases (-runs=0), no new inputs; fails on any fault, when
#                                    a folder it replays is empty, and when a promise that
#                                    fuzz/promises/<target>.txt names is reached no more
#   scripts/fuzz.sh                  explores: every target for 60 seconds, all four at once
#   scripts/fuzz.sh <target> [sec]   one target (filter, rewriter, rtf, tkprof), 600 s by default
#   scripts/fuzz.sh all <sec>        every target for that long, all four at once
#   scripts/fuzz.sh <target|all> 0   only builds
# Each run reads its seeds (fuzz/corpus/<target>) and the inputs earlier runs stopped on
# (the tests' fuzz_cases folders); an exploration keeps what it learns in
# build-fuzz/corpus/<target>, from a new seed every time. An input that crashes or breaks a
# promise is written to build-fuzz/findings/<target>/; the run's log is
# build-fuzz/logs/<target>.log, and ends with how many inputs reached each promise. The
# exit status is 1 when any run found something or did not start.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

targets=(filter rewriter rtf tkprof)
selection=("${targets[@]}")
seconds=60
replay=
if [[ $# -gt 0 && "$1" == replay ]]; then
  replay=1
  shift
elif [[ $# -gt 0 && "$1" != all ]]; then
  [[ " ${targets[*]} " == *" $1 "* ]] || vandrel_fail "unknown fuzz target \"$1\" (one of: ${targets[*]}, all)"
  selection=("$1")
  seconds=600
fi
[[ $# -gt 1 ]] && seconds="$2"
[[ -n "$replay" || "$seconds" =~ ^[0-9]+$ ]] || vandrel_fail "the run time is a number of seconds, not \"$seconds\""

build_dir="$VANDREL_ROOT/build-fuzz"
vandrel_install_packages
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  vandrel_log "configuring $build_dir with clang"
  CC=clang CXX=clang++ cmake -S "$VANDREL_ROOT" -B "$build_dir" -G Ninja -DVANDREL_FUZZ=ON
fi
vandrel_log "building ${selection[*]/#/fuzz_}"
cmake --build "$build_dir" --target "${selection[@]/#/fuzz_}"
[[ -z "$replay" && "$seconds" -eq 0 ]] && exit 0

# The same leak suppressions as the sanitizer tests: the font configuration library keeps
# its caches to the end of the process.
# (The targets run from the build folder: see below.)
export LSAN_OPTIONS="suppressions=../scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The rich-text target lays documents out with Qt's fonts, without a display, the same
# fonts on every machine.
export QT_QPA_PLATFORM=offscreen
vandrel_use_project_fonts

# The options, then the folders of known inputs, of each target.
options_of() {
  case "$1" in
    filter) echo "-max_len=4096" ;;
    rewriter) echo "-max_len=2048 -dict=../fuzz/rewriter.dict" ;;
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
tests_of() {
  case "$1" in
    filter) echo filter ;;
    rewriter) echo dialect ;;
    rtf) echo rtf ;;
    tkprof) echo query ;;
  esac
}

mkdir -p "$build_dir/logs"

# check_promises <target>: every promise that fuzz/promises/<target>.txt names (one a line)
# was reached by the replay whose log is logs/<target>.log; a promise the seeds no longer
# reach would otherwise drop out of the tally without a word. A promise reached that the
# list does not name yet is told, to be added.
check_promises() {
  local target="$1" list="$VANDREL_ROOT/fuzz/promises/$1.txt" reached promise missing=()
  [[ -f "$list" ]] || { vandrel_log "fuzz_$target: fuzz/promises/$target.txt is missing"; return 1; }
  reached=$(sed -n '/^promises reached/,$p' "$build_dir/logs/$target.log" | sed -n 's/^ *[0-9][0-9]*  //p')
  while IFS= read -r promise; do
    [[ -z "$promise" ]] && continue
    grep -qxF -- "$promise" <<<"$reached" || missing+=("$promise")
  done <"$list"
  while IFS= read -r promise; do
    [[ -z "$promise" ]] && continue
    grep -qxF -- "$promise" "$list" || vandrel_log "fuzz_$target: reached \"$promise\", which fuzz/promises/$target.txt does not name yet"
  done <<<"$reached"
  [[ ${#missing[@]} -eq 0 ]] && return 0
  for promise in "${missing[@]}"; do
    vandrel_log "fuzz_$target: no input reached \"$promise\" (its seeds reached it before)"
  done
  return 1
}

# replay_target <target>: runs the target once over every known input (-runs=0 learns
# nothing new; the first folder is a scratch one, where libFuzzer would write).
replay_target() {
  local target="$1" folder count total=0
  local folders=()
  for folder in "../fuzz/corpus/$target" "../tests/$(tests_of "$target")/fuzz_cases"; do
    count=$(find "$build_dir/$folder" -maxdepth 1 -type f 2>/dev/null | wc -l)
    [[ "$count" -gt 0 ]] || { vandrel_log "fuzz_$target: $folder holds no input"; return 1; }
    total=$((total + count))
    folders+=("$folder")
  done
  (
    cd "$build_dir"
    rm -rf "replay/$target"
    mkdir -p "replay/$target" "findings/$target"
    # shellcheck disable=SC2046 # the options are words of their own
    exec "./bin/fuzz_$target" -runs=0 -timeout=25 -rss_limit_mb=2048 -artifact_prefix="findings/$target/" \
      $(options_of "$target") "replay/$target" "${folders[@]}"
  ) >"$build_dir/logs/$target.log" 2>&1 || return 1
  vandrel_log "fuzz_$target: replayed $total inputs (${folders[*]#../}): $(grep -o 'Done [0-9]* runs' "$build_dir/logs/$target.log" || echo 'no end')"
  sed -n '/^promises reached/,$p' "$build_dir/logs/$target.log" >&2
  check_promises "$target"
}

if [[ -n "$replay" ]]; then
  failed=()
  for target in "${selection[@]}"; do
    if ! replay_target "$target"; then
      failed+=("$target")
      printf '\n==> fuzz_%s failed its replay; the end of its log:\n' "$target" >&2
      tail -n 60 "$build_dir/logs/$target.log" >&2
    fi
  done
  [[ ${#failed[@]} -eq 0 ]] || vandrel_fail "fuzz replays that failed: ${failed[*]}"
  exit 0
fi

pids=()
for target in "${selection[@]}"; do
  corpus="corpus/$target"
  findings="findings/$target"
  (
    cd "$build_dir"
    mkdir -p "$corpus" "$findings"
    # shellcheck disable=SC2046 # the options and folders are words of their own
    exec "./bin/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" $(options_of "$target") \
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
    sed -n '/^promises reached/,$p' "$build_dir/logs/$target.log" >&2
  else
    failed+=("$target")
    printf '\n==> fuzz_%s stopped; the end of its log:\n' "$target" >&2
    tail -n 60 "$build_dir/logs/$target.log" >&2
  fi
done
[[ ${#failed[@]} -eq 0 ]] || vandrel_fail "fuzz runs that found something: ${failed[*]} (inputs in build-fuzz/findings/)"
