# Shared steps of scripts/run.sh and scripts/test.sh: install the build's packages when
# some are missing, configure a build folder once, and build it incrementally.
# Sourced, not run.

VANDREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The Debian 12 packages the suite builds, tests and runs with.
VANDREL_PACKAGES=(
  build-essential cmake ninja-build ccache universal-ctags pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libxkbcommon-dev libgl1-mesa-dev
  qt6-charts-dev qt6-multimedia-dev qt6-svg-dev libqscintilla2-qt6-dev breeze-icon-theme
  libxlsxwriter-dev zlib1g-dev libssh-dev openssh-server libsqlite3-dev sqlite3
  unixodbc unixodbc-dev libsqliteodbc postgresql odbc-postgresql
  xvfb xauth unzip python3-openpyxl
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk fonts-symbola poppler-utils
  clang libclang-rt-14-dev python3
)

# The test, fuzz and benchmark runs see only the fonts of the packages above
# (scripts/fonts.conf), whatever else the machine has installed: a test that depends on a
# font's metrics then gives the same result on every machine. The programs started by
# scripts/run.sh keep the machine's own fonts.
vandrel_use_project_fonts() {
  export FONTCONFIG_FILE="$VANDREL_ROOT/scripts/fonts.conf"
}

vandrel_log() { printf '==> %s\n' "$*" >&2; }
vandrel_fail() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Installs only the packages that are not installed yet; with nothing missing it does not
# touch apt at all, so a second run is quick and needs no privileges.
vandrel_install_packages() {
  local missing=() package status
  for package in "${VANDREL_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [[ "$status" == installed ]] || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  command -v apt-get >/dev/null 2>&1 ||
    vandrel_fail "missing packages (${missing[*]}) and no apt-get to install them; this needs Debian 12"
  local sudo=()
  if [[ "$(id -u)" -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 ||
      vandrel_fail "missing packages: ${missing[*]}; run as root or install sudo"
    # Without a terminal sudo must not wait for a password nobody can type.
    if [[ -t 0 ]]; then sudo=(sudo); else sudo=(sudo -n); fi
  fi
  vandrel_log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# vandrel_build <build folder> [target] [cmake options...]
# Configures the folder with Ninja the first time (ccache is picked up by the project
# when installed), and again whenever options are given, so that they hold for this
# build; then builds incrementally, everything or only the target named. Later runs let
# CMake re-configure itself when a CMakeLists.txt changed.
vandrel_build() {
  local build_dir="$1" target="${2:-}"
  shift
  [[ $# -gt 0 ]] && shift
  if [[ ! -f "$build_dir/CMakeCache.txt" || $# -gt 0 ]]; then
    vandrel_log "configuring $build_dir"
    cmake -S "$VANDREL_ROOT" -B "$build_dir" -G Ninja "$@"
  fi
  vandrel_log "building $build_dir${target:+ (target $target)}"
  cmake --build "$build_dir" ${target:+--target "$target"}
}
