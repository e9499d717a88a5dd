#!/usr/bin/env bash
# A scene made for a panel: --panel-resolution sets the views to the size the panel needs, and
# the depth check gives the same figures in the panel's pixels at either size:
#   panel_views.sh HEXAFORM DEMO-SCENE PANEL WORKDIR
set -u
hexaform=$1 demo=$2 panel=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
status=0
fail() { echo "$*"; status=1; }

# The verdict's parallax figures ("-34.23 to +16.68") and its unit.
figures() { grep -o 'parallax [^ ]* to [^ ]*' <<<"$1"; }

at_own=$("$hexaform" "$demo" --run "Merge Oculane Rig" --depth --panel "$panel" 2>&1)
sized=$("$hexaform" "$demo" --panel "$panel" --panel-resolution --save sized.hxf 2>&1)
at_panel=$("$hexaform" sized.hxf --run "Merge Oculane Rig" --depth --panel "$panel" 2>&1)
in_views=$("$hexaform" "$demo" --run "Merge Oculane Rig" --depth 2>&1)

grep -q "views at 679x382 for " <<<"$sized" || fail "no line names the views' size: $sized"
grep -q '"int":679,"name":"width"' sized.hxf && grep -q '"int":382,"name":"height"' sized.hxf ||
  fail "the saved scene's views are not 679x382"
grep -q "depth: .* at 679x382" <<<"$at_panel" || fail "the check did not measure the sized views"
for out in "$at_own" "$at_panel"; do
  grep -q '(in pixels of the panel "' <<<"$out" || fail "the verdict does not name the panel"
done
grep -q "(in pixels of the views)" <<<"$in_views" || fail "the verdict does not say: view pixels"
# Rounded to the view's pixel grid the figures agree to a hundredth of a panel pixel or two.
own=$(figures "$at_own") sized=$(figures "$at_panel")
awk -v a="$own" -v b="$sized" 'BEGIN {
  split(a, x, " "); split(b, y, " ");
  d1 = x[2] - y[2]; d2 = x[4] - y[4];
  exit !(x[2] != "" && d1 * d1 < 0.0025 && d2 * d2 < 0.0025) }' ||
  fail "panel figures differ with the view size: '$own' and '$sized'"
[ $status -eq 0 ] || printf '%s\n---\n%s\n---\n%s\n' "$at_own" "$at_panel" "$in_views"
exit $status
