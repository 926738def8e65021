#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the workbench SQL_Vandrel.
# Arguments are passed on to the workbench.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

vandrel_install_packages
vandrel_build "$VANDREL_ROOT/build"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  vandrel_fail "no display to show the workbench on; start it from a desktop session, or run: xvfb-run scripts/run.sh"
fi
vandrel_log "starting SQL_Vandrel"
exec "$VANDREL_ROOT/build/bin/SQL_Vandrel" "$@"
