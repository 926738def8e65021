#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs the whole test suite with CTest.
#   scripts/test.sh                 tests the normal build (folder build/)
#   scripts/test.sh --sanitize      tests a build with AddressSanitizer and
#                                   UndefinedBehaviorSanitizer (folder build-sanitize/)
#   scripts/test.sh --werror        builds with warnings as errors (-DVANDREL_WERROR=ON)
#   scripts/test.sh --label <L>     builds only the tests labelled L and runs only them
# Further arguments are passed on to ctest (e.g. -R logon, -L programs).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$VANDREL_ROOT/build"
cmake_options=()
target=
ctest_selection=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --sanitize)
      build_dir="$VANDREL_ROOT/build-sanitize"
      cmake_options+=(-DVANDREL_SANITIZE=ON)
      # Leaks in the system's own libraries (fonts, D-Bus, the PostgreSQL driver) are not
      # ours to fix: the suppressions name those libraries, which the fast unwinding of
      # every allocation's stack reaches (the frame that called malloc). The one test whose
      # suppressions name frames deeper inside Qt, which has no frame pointers, asks for
      # the slow unwinding itself (tests/hub/CMakeLists.txt); for all of them it made the
      # suite three times slower. A report whose stack stops in Qt is read again with
      # LSAN_OPTIONS=fast_unwind_on_malloc=0 or ASAN_OPTIONS=fast_unwind_on_malloc=0.
      export LSAN_OPTIONS="suppressions=$VANDREL_ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
      shift ;;
    --werror)
      cmake_options+=(-DVANDREL_WERROR=ON)
      shift ;;
    --label)
      [[ $# -ge 2 ]] || vandrel_fail "--label needs a label"
      target="vandrel_tests_$2"
      ctest_selection=(-L "^$2\$")
      shift 2 ;;
    *)
      break ;;
  esac
done

vandrel_install_packages
vandrel_use_project_fonts
vandrel_build "$build_dir" "$target" "${cmake_options[@]}"

vandrel_log "running the tests in $build_dir"
cd "$build_dir"
# A selection that matches no test is an error, not a pass.
ctest --no-tests=error --output-on-failure --parallel "$(nproc)" "${ctest_selection[@]}" "$@"
