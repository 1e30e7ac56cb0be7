#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Runs a command as root on a freshly made Debian 12, in a copy of a pristine root:
#   tools/fresh-root.sh [options] COMMIT -- COMMAND...
# COMMIT (a commit, branch or tag of this repository) is cloned into /root/dublo inside, where
# COMMAND starts, with a root login's bare environment. Options:
#   --root-tar FILE   the pristine root, a tar of a debootstrapped tree (default
#                     $DUBLO_FRESH_ROOT_TAR, or /work/roots/bookworm.tar); make one with
#                     --make-root-tar FILE, which needs debootstrap
#   --bind HOST[:INSIDE]  bind-mounts a host folder or socket inside (after /tmp is mounted,
#                     so /tmp/.X11-unix works), e.g. an Xvfb's socket or a folder for results
#   --env NAME=VALUE  adds to the command's environment (DISPLAY=:99, DUBLO_SANITIZED_PASS=0 …)
#   --keep DIR        leaves the root in DIR afterwards instead of removing it
# The root has its own /proc, /sys, /dev, /dev/pts, /dev/shm and a tmpfs /tmp and /run, in a
# mount and process namespace of its own: when the command ends, whatever it left running is
# stopped, the mounts go, and the copy is removed. The command's exit status is the script's.
#
# The whole script is one block, read before it runs: a checkout or a merge that changes this
# file during a run of a quarter of an hour does not change what the run does next.
{
set -euo pipefail

usage() {
  sed -n '4,17p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# Inside the namespaces: mount what a running system has and run the command in the root.
if [ "${1:-}" = --inside ]; then
  shift
  dir=$1
  shift
  binds=()
  envs=()
  while [ "$1" != -- ]; do
    case "$1" in
      --bind) binds+=("$2") ;;
      --env) envs+=("$2") ;;
    esac
    shift 2
  done
  shift
  mount -t proc proc "$dir/proc"
  mount -t sysfs sysfs "$dir/sys"
  mount --rbind /dev "$dir/dev"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$dir/dev/pts"
  mount --bind "$dir/dev/pts/ptmx" "$dir/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$dir/dev/shm"
  mount -t tmpfs -o mode=1777 tmp "$dir/tmp"
  mount -t tmpfs -o mode=0755 run "$dir/run"
  mkdir -p "$dir/run/lock" && chmod 1777 "$dir/run/lock"
  for b in "${binds[@]}"; do
    host=${b%%:*}
    inside=${b#*:}
    [ "$inside" = "$b" ] && inside=$host
    if [ -d "$host" ]; then
      mkdir -p "$dir$inside"
    else
      mkdir -p "$(dirname "$dir$inside")" && touch "$dir$inside"
    fi
    mount --bind "$host" "$dir$inside"
  done
  exec chroot "$dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}" \
    "${envs[@]}" /bin/bash -c 'cd /root/dublo && exec "$@"' bash "$@"
fi

if [ "${1:-}" = --make-root-tar ]; then
  tar=${2:?--make-root-tar needs a file}
  tree=$(mktemp -d "$(dirname "$tar")/root.XXXXXX")
  trap 'rm -rf --one-file-system "$tree"' EXIT
  # The mirror this machine's apt uses, and its suites (updates and security) in the root.
  mirror=$(sed -n -e 's/^URIs: *\([^ ]*\).*/\1/p' -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1) || true
  debootstrap --variant=minbase bookworm "$tree" "${mirror:-http://deb.debian.org/debian}"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$tree/etc/apt/sources.list.d/"
    rm -f "$tree/etc/apt/sources.list"
  fi
  tar -C "$tree" --numeric-owner -cpf "$tar" .
  exit 0
fi

root_tar=${DUBLO_FRESH_ROOT_TAR:-/work/roots/bookworm.tar}
keep=
opts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --root-tar) root_tar=${2:?}; shift 2 ;;
    --bind | --env) opts+=("$1" "${2:?$1 needs a value}"); shift 2 ;;
    --keep) keep=${2:?}; shift 2 ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
if [ $# -lt 3 ] || [ "$2" != -- ]; then usage; fi
commit=$1
shift 2
[ "$(id -u)" -eq 0 ] || { echo "fresh-root.sh: run it as root" >&2; exit 1; }
[ -f "$root_tar" ] || { echo "fresh-root.sh: no pristine root $root_tar (see --make-root-tar)" >&2; exit 1; }

repo=$(cd "$(dirname "$0")/.." && pwd)
sha=$(git -C "$repo" rev-parse --verify "$commit^{commit}")

dir=${keep:-$(mktemp -d "$(dirname "$root_tar")/fresh.XXXXXX")}
if [ -z "$keep" ]; then
  trap 'rm -rf --one-file-system "$dir"' EXIT
else
  mkdir -p "$dir"
fi
tar -C "$dir" -xpf "$root_tar"
cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
git clone -q "$repo" "$dir/root/dublo"
git -C "$dir/root/dublo" -c advice.detachedHead=false checkout -q "$sha"
echo "fresh-root.sh: $(git -C "$dir/root/dublo" log -1 --format='%h %s' | cut -c1-100)"

# The mounts live in a namespace of their own, and so do the processes: the namespace's first
# process is the chroot's command, and when it ends the kernel stops the rest.
status=0
unshare --mount --propagation private --pid --fork \
  "$0" --inside "$dir" "${opts[@]}" -- "$@" || status=$?
exit "$status"
}
