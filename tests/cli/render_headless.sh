#!/usr/bin/env bash
# The farm node's command: a scene rendered headless as its settings ask, a chunk of its frames,
# and bad input refused with a message, a non-zero exit and nothing written:
#   render_headless.sh HEXAFORM DEMO-SCENE NO-CAMERA-SCENE WORKDIR
set -u
hexaform=$1 demo=$2 nocamera=$3 work=$4
status=0
fail() { echo "$*"; status=1; }
. "$(dirname "$0")/demo_copy.sh"

# Runs hexaform in a fresh folder that holds a copy of the demo (and a file 'out' when $2 is
# 'blocked') and checks the exit code, a text of its output and the files it left there.
case_() {
  local name=$1 setup=$2 code=$3 text=$4 files=$5
  shift 5
  rm -rf "$work/$name" && mkdir -p "$work/$name" && cd "$work/$name" || exit 1
  copy_demo "$demo" . >/dev/null || exit 1
  [ "$setup" = blocked ] && : >out
  local out got listing
  out=$("$hexaform" "$@" --renderer null 2>&1)
  got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code"
  grep -qF -- "$text" <<<"$out" || fail "$name: output lacks: $text"
  listing=$(find . -type f ! -name demo.hxf ! -name pyramid.obj | sort | tr '\n' ' ')
  [ "$listing" = "$files" ] || fail "$name: files '$listing', expected '$files'"
  [ $status -eq 0 ] || printf '%s\n' "$out"
}

all=$(for f in $(seq -f "%04g" 0 10); do printf './out/demo%s.png ' "$f"; done)
case_ every_frame none 0 "wrote $work/every_frame/out/demo0010.png" "$all" demo.hxf --render
case_ a_chunk none 0 "wrote $work/a_chunk/out/demo0005.png" "./out/demo0004.png ./out/demo0005.png " \
  demo.hxf --render --frames 4-5
case_ one_frame none 0 "wrote $work/one_frame/out/demo0007.png" "./out/demo0007.png " demo.hxf --render --frames 7
case_ beyond_the_range none 1 "the frames 5-20 lie outside the scene's frames 0-10" "" \
  demo.hxf --render --frames 5-20
case_ reversed_range none 1 "the frames 6-5 end before they start" "" \
  demo.hxf --render --frames 6-5
case_ not_a_range none 2 "frames are A-B or A" "" demo.hxf --render --frames 5-x
case_ frames_without_render none 2 "--frames requires --render" "" demo.hxf --frames 5-6
case_ no_render_camera none 1 "the scene has no render view camera" "" "$nocamera" --render
case_ folder_cannot_be_made blocked 1 "cannot create the output folder '$work/folder_cannot_be_made/out'" "./out " \
  demo.hxf --render
exit $status
