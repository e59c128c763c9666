# Shared by the scripts: paths, packages, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${KORVEX_BUILD_DIR:-$ROOT/build}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
JOBS="${KORVEX_JOBS:-$(nproc)}"
# Build folders share one compiler cache.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1

# Debian packages the project needs to build, test and run.
KORVEX_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-serialport-dev qt6-charts-dev qt6-svg-dev
  qt6-translations-l10n libxkbcommon-dev libgl-dev libmariadb-dev mariadb-server mariadb-client libsqlite3-dev
  libxlsxwriter-dev libfreexl-dev libminizip-dev python3-xlwt libcurl4-openssl-dev qtkeychain-qt6-dev
  libgtest-dev googletest libbenchmark-dev fonts-nanum unixodbc odbc-mariadb unzip poppler-utils
  python3-aiosmtpd mdbtools python3-pyftpdlib python3-openssl openssl zbar-tools galera-4 stunnel4 qt6-webengine-dev
  appstream desktop-file-utils xvfb xauth x11-utils openbox file libxcb1-dev libx11-dev libxtst-dev
)

install_packages() {
  # One query for all packages: a start with everything installed runs no apt
  # and no further process.
  local -A have=()
  local p status missing=()
  while read -r p status; do
    [ "$status" = "install ok installed" ] && have["${p%%:*}"]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${KORVEX_PACKAGES[@]}" 2>/dev/null || true)
  for p in "${KORVEX_PACKAGES[@]}"; do
    [ -n "${have[$p]:-}" ] || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "설치할 패키지: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# build_project [target...]: configures once, then builds the targets (all when none).
build_project() {
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}"
}

# build_if_changed target...: build_project, skipped when no file the program
# is built from changed since the last build of the same targets (a no-op
# build still reads every file's time and re-checks the source lists).
build_if_changed() {
  local stamp="$BUILD_DIR/.korvex-built" next
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$*" ] && [ -f "$BUILD_DIR/build.ninja" -o -f "$BUILD_DIR/Makefile" ] &&
     [ -z "$(find "$ROOT/CMakeLists.txt" "$ROOT/cmake" "$ROOT/src" "$ROOT/db" "$ROOT/share" -newer "$stamp" -print -quit 2>/dev/null)" ]; then
    return 0
  fi
  # Stamped with the time before the build, so that an edit made during it
  # is seen next time.
  mkdir -p "$BUILD_DIR"
  next="$(mktemp "$BUILD_DIR/.korvex-built.XXXXXX")"
  echo "$*" >"$next"
  build_project "$@" || { rm -f "$next"; return 1; }
  mv -f "$next" "$stamp"
}
