#!/usr/bin/env bash
# A Windows build holds the about box's signs in the system character set there: the title and
# the notice in Windows-1252 bytes, and neither text in its UTF-8 form.
set -euo pipefail
export LC_ALL=C
lib=$1
status=0
for text in 'OculaneCamera\256 for Hexaform\256' 'Copyright \251 2026 the Oculane developers.'; do
  grep -qaF "$(printf "$text")" "$lib" || { echo "missing: $text"; status=1; }
done
# The texts in their UTF-8 form: a sign's two bytes alone also turn up in machine code.
for text in 'OculaneCamera\302\256 for Hexaform\302\256' 'Copyright \302\251 2026'; do
  if grep -qaF "$(printf "$text")" "$lib"; then echo "holds the UTF-8 form of: $text"; status=1; fi
done
[ $status -eq 0 ] && echo "the about box's texts are in Windows-1252"
exit $status
