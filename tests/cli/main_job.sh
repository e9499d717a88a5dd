#!/usr/bin/env bash
# The main job as a user runs it: the demo scene through the rig into the eight camera folders,
# then the contact sheet:  main_job.sh HEXAFORM SCENE WORKDIR
set -u
hexaform=$1 scene=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$(dirname "$0")/demo_copy.sh"
scene=$(copy_demo "$scene" .) || exit 1
"$hexaform" "$scene" --run "Merge Oculane Rig" --run "Oculane Render" --renderer null \
  --journal journal.jsonl --contact-sheet out/sheet.png || { echo "hexaform failed"; exit 1; }
status=0
for c in 1 2 3 4 5 6 7 8; do
  for f in $(seq -f "%04g" 0 10); do
    [ -f "out/cam00$c/demo$f.png" ] || { echo "missing out/cam00$c/demo$f.png"; status=1; }
  done
done
renders=$(grep -c '"event":"render"' journal.jsonl)
[ "$renders" -eq 88 ] || { echo "$renders render events, expected 88"; status=1; }
completed=$(grep '"event":"render"' journal.jsonl | grep -c '"status":0')
[ "$completed" -eq 88 ] || { echo "$completed renders completed, expected 88"; status=1; }
grep '"event":"render"' journal.jsonl | head -1 | grep -qF '"camera":"Oculane Camera 1"' ||
  { echo "the first render is not through camera 1"; status=1; }
[ -s out/sheet.png ] || { echo "no contact sheet"; status=1; }
exit $status
