#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine.
# Safe to run on every test run: when everything is present it only asks
# dpkg, which takes a fraction of a second, and never touches apt.
set -euo pipefail

packages=(
  cmake
  g++
  clang
  libclang-rt-14-dev # clang 14's libFuzzer run-time and sanitizers
  googletest
  g++-mingw-w64-i686
  wine
  wine32:i386
  wine64
  xvfb
  xdotool
  imagemagick
  x11-utils
  python3
  nasm   # assembles the DOS stand-in game
  dosbox # runs it; Wine hands DOS programs to it too
  genisoimage # makes the CD images that the editions' DOSBox set-ups mount
)

# One dpkg-query for all of them keeps the common case quick. Multi-arch
# packages are listed with their architecture, the others without.
native_arch=$(dpkg --print-architecture)
declare -A installed=()
while read -r name status; do
  if [[ "$status" == installed ]]; then
    installed[$name]=1
  fi
done < <(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for package in "${packages[@]}"; do
  if [[ -z "${installed[$package]:-}" && -z "${installed[$package:$native_arch]:-}" ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
if ((EUID != 0)); then
  echo "install-deps: must run as root to install them" >&2
  exit 1
fi

# wine32 is an i386 package; apt only offers it once the architecture is known.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update </dev/null
apt-get install -y -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
  "${missing[@]}" </dev/null
