# Shared by scripts/run and scripts/test: the Debian packages the project needs,
# installed when missing, and the build.
set -euo pipefail

VASK_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

VASK_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev libqt6sql6-psql qt6-serialport-dev libgl-dev
    libsodium-dev libpq-dev
    postgresql-15 postgresql-client-15
    googletest libgtest-dev libgmock-dev
)

step() { printf '\n== %s\n' "$*"; }

install_missing_packages() {
    step "checking Debian packages"
    local missing=()
    for p in "${VASK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "all installed"
        return
    fi
    echo "installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build_project TYPE [CMAKE OPTIONS...]: builds with that CMake build type in
# $VASK_BUILD_DIR, by default build/ for the program and build-check/ for the tests.
build_project() {
    local type=$1
    shift
    if [ "$type" = Check ]; then
        VASK_BUILD=${VASK_BUILD_DIR:-$VASK_SRC/build-check}
    else
        VASK_BUILD=${VASK_BUILD_DIR:-$VASK_SRC/build}
    fi
    step "configuring $type build in $VASK_BUILD"
    cmake -S "$VASK_SRC" -B "$VASK_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    step "building"
    cmake --build "$VASK_BUILD" -j "$(nproc)"
}
