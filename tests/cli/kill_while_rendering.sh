#!/usr/bin/env bash
# A render killed (SIGKILL) at random moments while it writes over an earlier render leaves
# every image under its final name whole:
#   kill_while_rendering.sh HEXAFORM DECODES_WHOLE SCENE WORKDIR [KILLS]
set -u
hexaform=$1 check=$2 scene=$3 work=$4 kills=${5:-8}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$(dirname "$0")/demo_copy.sh"
scene=$(copy_demo "$scene" .) || exit 1
# The process itself, not a shell around it, is what the kill reaches.
render() { exec "$hexaform" "$scene" --samples 4 --run "Merge Oculane Rig" --run "Oculane Render" >>log.txt 2>&1; }
(render) || { echo "the first render failed"; cat log.txt; exit 1; }
earlier=$(find out -name '*.png' | wc -l)
[ "$earlier" -eq 88 ] || { echo "$earlier images from the first render, expected 88"; exit 1; }
status=0
for ((k = 1; k <= kills; k++)); do
  (render) &
  pid=$!
  sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  mapfile -t images < <(find out -name '*.png')
  [ "${#images[@]}" -eq 88 ] || { echo "kill $k: ${#images[@]} images, expected 88"; status=1; }
  "$check" "${images[@]}" || { echo "after kill $k"; status=1; }
done
exit $status
