#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installs the Debian packages the game needs, with apt-get, as root or through sudo:
#   scripts/install-deps.sh --play   what building and playing the game needs (scripts/play.sh)
#   scripts/install-deps.sh --test   those and what the tests, the benchmarks and the package
#                                    add (scripts/test.sh); the default
#   scripts/install-deps.sh --list [--play|--test]   prints the set, one package a line
# Quiet and quick when everything is already there.
#
# Some packages enable a user service for every user when they are installed (PulseAudio,
# PipeWire's PulseAudio server and WirePlumber, the GnuPG agent …): their maintainer scripts
# link it under /etc/systemd/user. Two sound servers enabled together fight over the desktop's
# sound, and the tests start their own private servers, so the install leaves every user's
# services as they were: a link it made there is removed again, as `systemctl --global
# disable` removes it, and a link it removed is put back. deb-systemd-helper keeps its record
# of the enabled unit (/var/lib/systemd/deb-systemd-user-helper-enabled), and so takes the
# missing link for the administrator's choice: an upgrade of the package does not enable the
# service again.
set -euo pipefail

# Building the game (a C++ compiler, make, CMake, Qt with its private headers for Qt before
# 6.5, Qt's translation tools, the sound, X11 and Wayland client libraries) and playing it
# (Qt's Wayland platform plugin, Qt's own messages in Czech, the WebP and SVG picture plugins
# for a folder of the player's own pictures).
play_packages=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-l10n-tools
  libpulse-dev libpipewire-0.3-dev libxrandr-dev libx11-dev libxcb1-dev libwayland-dev
  qt6-wayland qt6-translations-l10n
  qt6-image-formats-plugins libqt6svg6
)
# What the tests, the benchmarks and the package add: the format check, GoogleTest and
# Google Benchmark, the X and Wayland servers and window manager the probes run under, the
# private sound servers and their tools, the accessibility bus, and what building the
# packages takes.
test_packages=(
  git clang-format-15
  libgtest-dev libgmock-dev libbenchmark-dev libxcb-xtest0-dev
  xvfb xdotool openbox weston sox imagemagick x11-utils
  pulseaudio pulseaudio-utils pipewire pipewire-pulse pipewire-bin wireplumber
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  desktop-file-utils appstream build-essential dpkg-dev file lintian debhelper devscripts
)

set_name="test"
list=0
for arg in "$@"; do
  case "$arg" in
    --play) set_name="play" ;;
    --test) set_name="test" ;;
    --list) list=1 ;;
    *) echo "usage: scripts/install-deps.sh [--list] [--play|--test]" >&2; exit 2 ;;
  esac
done
packages=("${play_packages[@]}")
[ "$set_name" = test ] && packages+=("${test_packages[@]}")
if [ "$list" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
units=/etc/systemd/user

# $units with the links and folders in it, one a line: "l PATH TARGET" or "d PATH".
user_units() {
  [ -d "$units" ] || return 0
  find "$units" \( -type l -printf 'l %p %l\n' \) -o \( -type d -printf 'd %p\n' \) | LC_ALL=C sort
}

# Puts the links under $units back as they were in $before: the links made since are
# removed, with the folders made for them once empty, and the links removed are made again.
restore_user_units() {
  local after kind path target
  after=$(user_units)
  while read -r kind path target; do
    [ "$kind" = l ] && $SUDO rm -f "$path"
  done < <(LC_ALL=C comm -13 <(echo "$before") <(echo "$after"))
  while read -r kind path target; do
    [ "$kind" = d ] && [ -d "$path" ] && $SUDO rmdir --ignore-fail-on-non-empty "$path"
  done < <(LC_ALL=C comm -13 <(echo "$before") <(echo "$after") | LC_ALL=C sort -r)
  while read -r kind path target; do
    case "$kind" in
      d) $SUDO mkdir -p "$path" ;;
      l) $SUDO mkdir -p "$(dirname "$path")" && $SUDO ln -sfn "$target" "$path" ;;
    esac
  done < <(LC_ALL=C comm -23 <(echo "$before") <(echo "$after"))
}

echo "Installing: ${missing[*]}"
before=$(user_units)
trap restore_user_units EXIT
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
