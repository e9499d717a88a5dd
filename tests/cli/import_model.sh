#!/usr/bin/env bash
# The artist's model from the command line into a new document, fitted to the rig and rendered
# through it; then saved and rendered again from the saved scene, the same views:
#   import_model.sh HEXAFORM MODEL OUT
set -u
hexaform=$1 model=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
cd "$out"
fail() { echo "$*"; exit 1; }
log=$("$hexaform" --import "$model" --fit --output first/box.png --run "Merge Oculane Rig" \
  --run "Oculane Render" --depth --save box.hxf 2>&1) || { printf '%s\n' "$log"; fail "hexaform failed"; }
grep -q "budget 8.00 px: fits (in pixels of the views)" <<<"$log" || { printf '%s\n' "$log"; fail "--depth does not say it fits"; }
for n in 1 2 3 4 5 6 7 8; do
  [ -s "first/cam00$n/box0000.png" ] || fail "no view of camera $n"
done
cmp -s first/cam001/box0000.png first/cam008/box0000.png && fail "the outer views are the same: no parallax"
grep -q '"asset"' box.hxf || fail "the saved scene does not refer to the model"
"$hexaform" box.hxf --output again/box.png --run "Oculane Render" >/dev/null 2>&1 ||
  fail "the saved scene does not render"
for n in 1 2 3 4 5 6 7 8; do
  cmp -s "first/cam00$n/box0000.png" "again/cam00$n/box0000.png" || fail "view $n differs after saving"
done
exit 0
