#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Checks that installing the test set leaves every user's services as they were, on a fresh
# Debian 12 root (tools/fresh-root.sh) as root:
#   tools/user-units-check.sh [COMMIT]
# twice: on a bare root, where nothing may be enabled afterwards, and on a root set up as a
# desktop with PipeWire (pipewire-pulse and wireplumber installed first, with what they
# recommend), where the same units must be enabled afterwards and no others. Each time the
# sound packages are then installed anew, as an upgrade runs their maintainer scripts, and
# must still enable nothing. Prints the units enabled at each step; fails on a difference.
# One block, read before it runs (as tools/fresh-root.sh).
{
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
commit=${1:-HEAD}

# Inside the root: $1 is "bare" or "desktop".
read -r -d '' inside <<'EOF' || true
set -euo pipefail
enabled() { find /etc/systemd/user -type l -printf '%P -> %l\n' 2>/dev/null | LC_ALL=C sort; }
export DEBIAN_FRONTEND=noninteractive
if [ "$1" = desktop ]; then
  apt-get update -qq
  apt-get install -y -qq pipewire-pulse wireplumber >/dev/null
fi
before=$(enabled)
echo "before:"; echo "$before" | sed 's/^/  /'
scripts/install-deps.sh --test
after=$(enabled)
echo "after the install:"; echo "$after" | sed 's/^/  /'
apt-get install -y -qq --reinstall pulseaudio pipewire-pulse wireplumber pipewire >/dev/null
again=$(enabled)
echo "after the sound packages once more:"; echo "$again" | sed 's/^/  /'
ls /var/lib/systemd/deb-systemd-user-helper-enabled/*.dsh-also 2>/dev/null |
  sed 's,.*/,  recorded by deb-systemd-helper: ,' || true
[ "$before" = "$after" ] && [ "$before" = "$again" ] && echo "same units" && exit 0
echo "the units changed" >&2
exit 1
EOF

status=0
for kind in bare desktop; do
  echo "== $kind root"
  "$here/fresh-root.sh" "$commit" -- bash -c "$inside" bash "$kind" || status=1
done
exit "$status"
}
