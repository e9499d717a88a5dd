#!/usr/bin/env bash
# The example wizard script works the control dialog from a scene without rig to eight camera
# folders, and a scene saved with the dialog open brings it back:  wizard.sh HEXAFORM SOURCE WORK
set -u
hexaform=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$(dirname "$0")/demo_copy.sh"
demo=$(copy_demo "$source/examples/demo.hxf" .) || exit 1
out=$("$hexaform" "$demo" --run "Oculane Control" --renderer null \
  --drive "$source/examples/wizard.drive" --save "$work/scene.hxf" 2>&1) ||
  { printf 'the wizard failed:\n%s\n' "$out"; exit 1; }
status=0
for c in 1 2 3 4 5 6 7 8; do
  [ -f "out/wizard/cam00$c/demo0010.png" ] || { echo "no frame 10 of camera $c"; status=1; }
done
grep -qF 'The Oculane render has finished.' <<<"$out" || { echo "no finished message"; status=1; }
sed -n '/has finished/,$p' <<<"$out" | grep -qF 'group 10020' || { echo "not back at the render step"; status=1; }
printf 'show\n' >show.drive
again=$("$hexaform" "$work/scene.hxf" --renderer null --drive show.drive 2>&1) ||
  { printf 'reopening failed:\n%s\n' "$again"; exit 1; }
grep -qF 'dialog 1 (1024745.0)' <<<"$again" || { echo "the dialog is not back"; status=1; }
grep -qF 'group 10020' <<<"$again" || { echo "the restored dialog is not at its render step"; status=1; }
[ $status -eq 0 ] || printf '%s\n%s\n' "$out" "$again"
exit $status
