#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and plays with. Idempotent: packages already
# present are not fetched again, and the package lists are refreshed at most once per run. With --web it
# also installs what the browser build needs.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache git
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth python3
    libbullet-dev libglm-dev nlohmann-json3-dev libpugixml-dev libssl-dev openssl zlib1g-dev gzip
    libsqlite3-dev libcurl4-openssl-dev libfmt-dev libstb-dev fonts-dejavu-core
    libpcre2-dev libgmp-dev libicu-dev libmimalloc-dev
    clang-format
    clang libclang-rt-14-dev
    python3-matplotlib
)
# The browser build (scripts/web) and its test: the compiler, a browser, and what the libraries' source
# builds need (m4 for GMP, tclsh for SQLite's single-file source, dpkg-source for the source packages).
WEB_PACKAGES=(emscripten chromium m4 tcl dpkg-dev xz-utils nodejs)
if [ "${1:-}" = "--web" ]; then
    PACKAGES+=("${WEB_PACKAGES[@]}")
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
