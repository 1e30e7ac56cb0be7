#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Checks what the Debian package holds, without installing it: unpacked into a scratch
# folder, the program answers --version and --help and comes up on the offscreen platform;
# it is in /usr/games and its wave files in /usr/share/games/dublo, where the path built into
# it leads; the desktop entry, the AppStream file, the icons, the manual pages and the
# copyright file are where Debian and the desktops look for them and agree with each other;
# Installed-Size is what the files take; and Depends names the package of every library the
# program opens by name at run time, which dpkg-shlibdeps cannot see.
# Usage: scripts/check-deb.sh dublo_<version>_<arch>.deb
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:?usage: check-deb.sh dublo_<version>_<arch>.deb}

failures=0
fail() {
  echo "check-deb.sh: FAIL: $*" >&2
  failures=$((failures + 1))
}

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree" || { echo "check-deb.sh: cannot unpack $deb" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

# Where things belong.
program=usr/games/dublo
data=usr/share/games/dublo
app_id=example.dublo.Dublo
desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
icons=usr/share/icons/hicolor
for path in "$program" "$desktop" "$metainfo" "$icons/scalable/apps/dublo.svg" \
  "$icons/48x48/apps/dublo.png" "$icons/64x64/apps/dublo.png" "$icons/128x128/apps/dublo.png" \
  "$icons/256x256/apps/dublo.png" usr/share/man/man6/dublo.6.gz usr/share/man/cs/man6/dublo.6.gz \
  usr/share/doc/dublo/copyright usr/share/doc/dublo/changelog.gz; do
  [ -e "$tree/$path" ] || fail "/$path is missing"
done
[ -f "$tree/$program" ] && [ ! -L "$tree/$program" ] || fail "/$program is not the program itself"
for size in 48 64 128 256; do
  file=$tree/$icons/${size}x$size/apps/dublo.png
  [ -f "$file" ] && { file "$file" | grep -q ": PNG image data, $size x $size,"; } ||
    fail "/$icons/${size}x$size/apps/dublo.png is no $size × $size picture"
done

# Every wave file in the data folder, and the path built into the program leads there.
for wave in "$root"/assets/sounds/*.wav "$root"/assets/sounds/*/*.wav; do
  name=${wave#"$root"/assets/sounds/}
  [ -f "$tree/$data/$name" ] || fail "/$data/$name is missing"
done
[ -z "$(find "$tree/usr/games" -name '*.wav')" ] || fail "wave files in /usr/games"
if [ -f "$tree/$program" ]; then
  grep -aqx '\.\./share/games/dublo' <(tr '\0' '\n' <"$tree/$program") ||
    fail "the program does not read its data from ../share/games/dublo"
fi

# Installed-Size: what the files take as dpkg-gencontrol counts it, each file and link by its
# size in whole KiB, one KiB for each folder, give or take the few KiB of the control folder
# it counts as well.
counted=$(find "$tree" \( -type f -o -type l \) -printf '%s\n' -o -printf 'folder\n' |
  awk '{ total += ($1 == "folder") ? 1 : int(($1 + 1023) / 1024) } END { print total }')
installed=$(field Installed-Size)
[ "$installed" -ge "$counted" ] && [ "$installed" -le $((counted + 8)) ] ||
  fail "Installed-Size says $installed KiB, the files take $counted KiB"

# The unpacked program runs: --version names the package's version, --help its options, and
# on the offscreen platform it comes up and stays up until it is stopped.
version=$(field Version)
if [ -x "$tree/$program" ]; then
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/$program" --version 2>&1)
  [ "$out" = "dublo ${version%-*}" ] || fail "--version says '$out', the package is $version"
  # In English for an English locale, in Czech, the game's own language, for C.
  in_locale=(env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE)
  out=$("${in_locale[@]}" LANG=en_US.UTF-8 "$tree/$program" --help 2>&1)
  [[ $out == "Usage: dublo "*--unscaled* ]] || fail "--help says '$out'"
  out=$("${in_locale[@]}" LANG=C "$tree/$program" --help 2>&1)
  [[ $out == "Použití: dublo "*--unscaled* ]] || fail "--help in Czech says '$out'"
  scratch=$(mktemp -d -p "$tree")
  (cd "$scratch" && HOME=$scratch XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen \
    PULSE_SERVER=unix:/nonexistent PIPEWIRE_RUNTIME_DIR=/nonexistent \
    timeout 3 "$tree/$program" >"$scratch/out" 2>&1)
  status=$?
  [ "$status" = 124 ] || fail "on the offscreen platform it ended with status $status: $(cat "$scratch/out")"
fi

# The desktop entry starts the program by its name, ties its windows by their class and
# shows the packaged icon; the
# AppStream file names that entry and the program.
if [ -f "$tree/$desktop" ]; then
  desktop-file-validate "$tree/$desktop" || fail "desktop-file-validate rejects /$desktop"
  exec_line=$(sed -n 's/^Exec=//p' "$tree/$desktop")
  [ "${exec_line%% *}" = dublo ] || fail "Exec=$exec_line does not start dublo from the PATH"
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$tree/$desktop")
  # On X11 Qt names the windows' class after the application, "Dublo" (on Wayland the entry's
  # name ties them, the program's desktop file name).
  [ "$wm_class" = Dublo ] || fail "StartupWMClass=$wm_class, not the windows' class Dublo"
  icon=$(sed -n 's/^Icon=//p' "$tree/$desktop")
  compgen -G "$tree/usr/share/icons/hicolor/*/apps/$icon.png" >/dev/null ||
    fail "Icon=$icon is not in the package"
fi
if [ -f "$tree/$metainfo" ]; then
  validation=$(appstreamcli validate --no-net "$tree/$metainfo") ||
    fail "appstreamcli rejects /$metainfo: $validation"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$tree/$metainfo" ||
    fail "/$metainfo does not name $app_id.desktop"
  grep -q "<binary>$(basename "$program")</binary>" "$tree/$metainfo" ||
    fail "/$metainfo does not name the program"
fi
if [ -f "$tree/usr/share/man/man6/dublo.6.gz" ]; then
  zcat "$tree/usr/share/man/man6/dublo.6.gz" | grep -q '^\.TH DUBLO 6 ' ||
    fail "/usr/share/man/man6/dublo.6.gz is not the manual page"
fi

# The libraries the program opens at run time: every library name written in the program
# that is not among the libraries it is linked with. Each must come with a package named in
# Depends. Looked up by the package that holds the library on this machine.
#   libasound.so.2 is only asked whether it is already loaded (the sound output's check
#   for ALSA), never opened: no dependency of its own.
only_asked=(libasound.so.2)
depends=$(field Depends)
if [ -f "$tree/$program" ]; then
  linked=$(objdump -p "$tree/$program" | awk '$1 == "NEEDED" { print $2 }')
  named=$(grep -aoE 'lib[A-Za-z0-9_+-]+(-[0-9.]+)?\.so\.[0-9]+' "$tree/$program" | sort -u)
  libraries=$(/sbin/ldconfig -p)
  for soname in $named; do
    grep -qxF "$soname" <<<"$linked" && continue
    [[ " ${only_asked[*]} " == *" $soname "* ]] && continue
    file=$(awk -v s="$soname" '$1 == s && /x86-64|x32|64bit/ { print $NF; exit }' <<<"$libraries")
    [ -n "$file" ] || file=$(awk -v s="$soname" '$1 == s { print $NF; exit }' <<<"$libraries")
    package=
    for candidate in "$file" "${file#/usr}" "/usr$file"; do
      [ -n "$candidate" ] && package=$(dpkg-query -S "$candidate" 2>/dev/null | head -n 1) && break
    done
    package=${package%%:*}
    if [ -z "$package" ]; then
      fail "the program opens $soname, but no installed package holds it here to tell its package"
    elif ! grep -qE "(^|, )$package( |,|$)" <<<"$depends"; then
      fail "the program opens $soname at run time, but Depends lacks its package $package"
    else
      echo "check-deb.sh: $soname opened at run time, from $package in Depends"
    fi
  done
fi

# The sound servers' clients, linked: dpkg-shlibdeps must have found them.
for needed in libpulse0 libpipewire-0.3-0; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

if [ "$failures" -ne 0 ]; then
  echo "check-deb.sh: $failures problems in $deb" >&2
  exit 1
fi
echo "check-deb.sh: $(basename "$deb"): content, program and Depends as they should be"
