#!/usr/bin/env bash
# Measures what CI costs for the commit checked out here (uncommitted changes are not
# part of it), as CI runs it: `.ci/run` in a fresh clone.
#   1. cold: a fresh clone with an empty compiler cache of its own (a new machine keeps
#      nothing); prints the wall time and the CPU time (user + system) in minutes;
#   2. second clone: right after, a fresh clone in another folder with the cache the
#      first one filled; prints the share of compile steps that were cache hits and its
#      wall time against the cold one's.
# Options:
#   --cores N     runs both on the first N processors only (taskset), e.g. 2
#   --cold-only   stops after the cold run
#   --keep        keeps the clones, logs and cache (their folder is printed)
# The packages must be installed already (scripts/test.sh installs them). The other
# users of the machine share its processors: the CPU minutes are the steadier figure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cores=
cold_only=
keep=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) [[ $# -ge 2 ]] || vandrel_fail "--cores needs a number"; cores="$2"; shift 2 ;;
    --cold-only) cold_only=1; shift ;;
    --keep) keep=1; shift ;;
    *) vandrel_fail "unknown option $1 (see the head of $0)" ;;
  esac
done
command -v ccache >/dev/null || vandrel_fail "ccache is not installed"

commit="$(git -C "$VANDREL_ROOT" rev-parse HEAD)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vandrel-ci-cost.XXXXXX")"
[[ -n "$keep" ]] || trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/ccache"
unset CCACHE_DISABLE
runner=()
[[ -z "$cores" ]] || runner=(taskset -c "0-$((cores - 1))")

# run_ci <name>: clones the commit into $work/<name>, runs .ci/run there under
# /usr/bin/time and leaves "<wall s> <user s> <system s> <exit code>" in $work/<name>.time.
run_ci() {
  local name="$1" clone="$work/$1"
  git clone --quiet "$VANDREL_ROOT" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  vandrel_log "$name: .ci/run in $clone${cores:+ on $cores cores} (log: $work/$name.log)"
  local status=0
  CI=true "${runner[@]}" /usr/bin/time -f '%e %U %S' -o "$work/$name.times" \
    bash "$clone/.ci/run" >"$work/$name.log" 2>&1 </dev/null || status=$?
  echo "$(tail -n 1 "$work/$name.times") $status" >"$work/$name.time"
  grep -E 'tests passed|tests failed' "$work/$name.log" | sed "s/^/  $name: /" >&2 || true
}

# report <name>: one line with the wall time and CPU minutes of a run.
report() {
  local wall user sys status
  read -r wall user sys status <"$work/$1.time"
  awk -v n="$1" -v w="$wall" -v u="$user" -v s="$sys" -v st="$status" 'BEGIN {
    printf "%-13s wall %6.1f min   CPU %6.1f min (user %.1f + system %.1f)   %4.0f%% CPU   exit %d\n",
      n, w / 60, (u + s) / 60, u / 60, s / 60, 100 * (u + s) / w, st }'
}

ccache_stat() { ccache --print-stats | awk -v k="$1" '$1 == k { print $2 }'; }

echo "commit $commit, $(nproc) processors${cores:+ (runs limited to $cores)}"
# failed: non-zero when a run's .ci/run failed (its figures are then not CI's).
failed() { local status; for name in "$@"; do status=$(awk '{ print $4 }' "$work/$name.time"); [[ "$status" == 0 ]] || return 0; done; return 1; }

run_ci cold
report cold
if [[ -n "$cold_only" ]]; then
  ! failed cold
  exit
fi

ccache --zero-stats >/dev/null
run_ci second-clone
report second-clone
hits=$(( $(ccache_stat direct_cache_hit) + $(ccache_stat preprocessed_cache_hit) ))
misses=$(ccache_stat cache_miss)
read -r cold_wall _ <"$work/cold.time"
read -r warm_wall _ <"$work/second-clone.time"
awk -v h="$hits" -v m="$misses" -v c="$cold_wall" -v w="$warm_wall" 'BEGIN {
  printf "second clone: %d of %d compile steps were cache hits (%.1f%%); wall %.2f of the cold run'\''s\n",
    h, h + m, (h + m) ? 100 * h / (h + m) : 0, w / c }'
! failed cold second-clone
