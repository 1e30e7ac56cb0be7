#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Fails when a C++ file kept in git is not formatted as .clang-format says. Changes nothing;
# `clang-format-15 -i FILE` puts a file right (15: the first that adds braces).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
clang-format-15 --dry-run --Werror "${files[@]}"
