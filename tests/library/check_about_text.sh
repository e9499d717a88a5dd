#!/usr/bin/env bash
# A Windows build holds the about box's signs in the system character set there: the title and
# the notice in Windows-1252 bytes, and no UTF-8 form of either sign.
set -euo pipefail
export LC_ALL=C
lib=$1
status=0
for text in 'OculaneCamera\256 for Hexaform\256' 'Copyright \251 2026 the Oculane developers.'; do
  grep -qaF "$(printf "$text")" "$lib" || { echo "missing: $text"; status=1; }
done
for sign in '\302\256' '\302\251'; do
  if grep -qaF "$(printf "$sign")" "$lib"; then echo "holds the UTF-8 form $sign"; status=1; fi
done
[ $status -eq 0 ] && echo "the about box's texts are in Windows-1252"
exit $status
