#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PROGRAM --version as GNU programs answer it, with no display to be had: the
# name and the project's version (and the commit when built from a clone) on
# the first line, then the copyright and the licence; nothing on stderr.
#   check-version.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version >"$work/out" 2>"$work/err" ||
    { echo "$program --version failed: $(cat "$work/err")"; exit 1; }
[[ ! -s $work/err ]] || { echo "$program --version said on stderr: $(cat "$work/err")"; exit 1; }
head -1 "$work/out" | grep -Eqx "[A-Za-z0-9-]+ ${version//./\\.}( \(git [0-9a-f]{12}\+?\))?" ||
    { echo "first line: $(head -1 "$work/out")"; exit 1; }
grep -q '^Copyright (C) [0-9]\{4\} ' "$work/out" || { echo "no copyright line"; exit 1; }
grep -q '^License GPLv3+' "$work/out" || { echo "no licence line"; exit 1; }
# --help too, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >"$work/out" 2>"$work/err" ||
    { echo "$program --help failed: $(cat "$work/err")"; exit 1; }
grep -qi 'usage' "$work/out" || { echo "$program --help gives no usage"; exit 1; }
