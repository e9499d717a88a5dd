#!/usr/bin/env bash
# Two prepared farm scenes rendered from their parent folder write two different files, and the
# plug-in's render job writes beside its scene: a scene's relative output path is taken in the
# scene's own folder, not the working one:
#   prepared_scenes.sh HEXAFORM DEMO-SCENE WORKDIR
set -u
hexaform=$1 demo=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$(dirname "$0")/demo_copy.sh"
copy_demo "$demo" shot >/dev/null && mv shot/demo.hxf shot/shot.hxf || exit 1
status=0
fail() { echo "$*"; status=1; }

out=$("$hexaform" shot/shot.hxf --run "Merge Oculane Rig" \
  --run "Prepare Oculane Scenes for Network Rendering" 2>&1) || fail "the preparation failed"
for c in 1 8; do
  run=$("$hexaform" "shot_Camera$c/shot_Camera$c.hxf" --render --frames 2 --renderer null 2>&1) ||
    fail "camera $c's render failed"
  out+=$'\n'$run
  [ -f "shot_Camera$c/out/demo0002.png" ] || fail "camera $c wrote no shot_Camera$c/out/demo0002.png"
  grep -qF "1 file written to $PWD/shot_Camera$c/out in" <<<"$run" ||
    fail "camera $c's summary does not name its folder"
done
# The plug-in's render job takes the same folder for its camera folders.
run=$("$hexaform" shot_Camera2/shot_Camera2.hxf --run "Oculane Render" --renderer null 2>&1) ||
  fail "the render job failed"
out+=$'\n'$run
[ -f shot_Camera2/out/cam008/demo0010.png ] || fail "the render job wrote no shot_Camera2/out/cam008"
[ -e out ] && fail "a render wrote into the working folder"
[ $status -eq 0 ] || printf '%s\n' "$out"
exit $status
