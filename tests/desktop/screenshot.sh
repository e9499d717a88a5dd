#!/usr/bin/env bash
# hexaform --gui SCENE --screenshot FILE writes a PNG of the window and exits 0.
set -euo pipefail
hexaform=$1 scene=$2 shot=$3
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
"$hexaform" --gui "$scene" --screenshot "$shot"
signature=$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG: $shot"; exit 1; }
echo "screenshot: $shot"
