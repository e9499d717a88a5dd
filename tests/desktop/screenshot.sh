#!/usr/bin/env bash
# hexaform --gui SCENE --screenshot FILE writes a PNG of the window and exits 0.
#   screenshot.sh HEXAFORM SCENE FILE [WIDER_THAN ARGS...]
# With WIDER_THAN, ARGS go to hexaform too and the picture must be wider than that many pixels:
# a dialog they open is beside the main window in it.
set -euo pipefail
hexaform=$1 scene=$2 shot=$3
wider_than=${4:-0}
shift $(($# > 3 ? 4 : 3))
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
"$hexaform" --gui "$scene" "$@" --screenshot "$shot"
signature=$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG: $shot"; exit 1; }
# The width is the first field of the header chunk, big-endian, at byte 16.
width=$((16#$(od -An -tx1 -j16 -N4 "$shot" | tr -d ' \n')))
[ "$width" -gt "$wider_than" ] || { echo "$shot is $width wide, not wider than $wider_than"; exit 1; }
echo "screenshot: $shot ($width wide)"
