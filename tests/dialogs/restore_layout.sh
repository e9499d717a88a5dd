#!/usr/bin/env bash
# A scene saved with a plug-in window open, opened again, brings the window back through its
# command's RestoreLayout, once:  restore_layout.sh HEXAFORM PLUGIN-FOLDER WORK-FOLDER
set -u
hexaform=$1 plugin=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$hexaform" --plugin "$plugin" --run "Probe Dialog" --save "$work/scene.hxf" >/dev/null ||
  { echo "saving failed"; exit 1; }
[ -f "$work/scene.layout.json" ] || { echo "no window layout beside the scene"; exit 1; }
printf 'show\n' >"$work/show.txt"
out=$("$hexaform" "$work/scene.hxf" --plugin "$plugin" --journal "$work/journal.jsonl" \
  --drive "$work/show.txt") || { echo "reopening failed: $out"; exit 1; }
status=0
grep -qF 'dialog 1 (1059001.0) "Probe Dialog"' <<<"$out" || { echo "the window is not back"; status=1; }
restores=$(grep -c '"event":"layout-restore"' "$work/journal.jsonl")
[ "$restores" -eq 1 ] || { echo "RestoreLayout ran $restores times"; status=1; }
opens=$(grep -c '"event":"dialog-open"' "$work/journal.jsonl")
[ "$opens" -eq 1 ] || { echo "$opens windows opened"; status=1; }
[ $status -eq 0 ] || printf '%s\n' "$out"
exit $status
