#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installs what building and playing need (scripts/install-deps.sh --play), builds the game
# alone, without its tests and benchmarks, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLO_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --play
"$root/scripts/build.sh" -DDUBLO_BUILD_TESTS=OFF -DDUBLO_BUILD_BENCH=OFF
exec "$build/bin/dublo" "$@"
