#!/bin/sh
# config-panel-shots.sh OUTDIR: pictures of the configuration panel (each tab, normal and small
# size class, English and Korean) as OUTDIR/config-<language>-<class>-<tab>.png. Needs a build.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
sh tools/panel-shots.sh config_panel_shots "$OUT"
echo "saved to $OUT"
