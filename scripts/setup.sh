#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: installs nothing when all are present.
#   scripts/setup.sh          what building, testing and playing need
#   scripts/setup.sh bench    and what the frame benchmark needs (a virtual X server)
#   scripts/setup.sh startup  and what the start-up benchmark needs (neverball to compare with)
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
    libbox2d-dev nlohmann-json3-dev libglm-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-comfortaa fonts-dejavu-core fonts-noto-cjk
)
case "${1:-}" in
    "") ;;
    bench) packages+=(python3 xvfb) ;;
    startup) packages+=(python3 xvfb libx11-6 neverball) ;;
    *) echo "usage: $0 [bench|startup]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
