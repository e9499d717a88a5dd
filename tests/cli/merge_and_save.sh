#!/usr/bin/env bash
# Merges the rig into a scene from the command line and checks that the saved file holds the
# scene's own objects and the whole rig:  merge_and_save.sh HEXAFORM SCENE OUT
set -u
hexaform=$1 scene=$2 out=$3
rm -f "$out"
"$hexaform" "$scene" --run "Merge Oculane Rig" --save "$out" || { echo "hexaform failed"; exit 1; }
status=0
names=("Demo Camera" "World Oculane Control" "Oculane Frame")
for n in 1 2 3 4 5 6 7 8; do names+=("Oculane Camera $n"); done
for name in "${names[@]}"; do
  grep -qE "\"name\": ?\"$name\"" "$out" || { echo "$out lacks $name"; status=1; }
done
exit $status
