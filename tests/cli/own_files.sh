#!/usr/bin/env bash
# A run never destroys a file it reads: an output that is one of its inputs (or another output)
# is refused before anything is written, and an empty output name is refused.
#   own_files.sh HEXAFORM SCENE WORKDIR PLUGIN_FOLDER
set -u
hexaform=$(realpath "$1") scene=$(realpath "$2") work=$3 plugin=$(realpath "$4")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
cp "$scene" demo.hxf && cp "$(dirname "$scene")/pyramid.obj" . || exit 1
cp demo.hxf demo.orig && cp pyramid.obj pyramid.orig
ln -s demo.hxf link.hxf
status=0
fail() { echo "$*"; status=1; }

# refused CODE TEXT ARGS...: the run ends with CODE and TEXT, and neither input changed.
refused() {
  local code=$1 text=$2
  shift 2
  local out got
  out=$("$hexaform" "$@" 2>&1)
  got=$?
  [ $got -eq "$code" ] || fail "$*: exit code $got, expected $code"
  grep -qF -- "$text" <<<"$out" || fail "$*: output lacks: $text"$'\n'"$out"
  cmp -s demo.hxf demo.orig || fail "$*: the scene changed"
  cmp -s pyramid.obj pyramid.orig || fail "$*: the mesh file changed"
}

refused 2 "cannot write the journal demo.hxf: it is the scene the run reads" demo.hxf --journal demo.hxf
refused 2 "cannot write the journal link.hxf: it is the scene the run reads" demo.hxf --journal link.hxf
refused 2 "cannot write the journal ./pyramid.obj: it is the mesh file of Pyramid" demo.hxf --journal ./pyramid.obj
refused 2 "cannot write the contact sheet demo.hxf: it is the scene the run reads" demo.hxf --contact-sheet demo.hxf
refused 2 "cannot write the saved scene pyramid.obj: it is the mesh file of Pyramid" demo.hxf --save pyramid.obj
refused 2 "cannot write the saved scene j.jsonl: it is the journal" demo.hxf --journal j.jsonl --save j.jsonl
[ -e j.jsonl ] && fail "the refused run wrote its journal"

# The files of a plug-in folder are read long after the outputs are opened (the rig scene by
# the merge command): a copy of the folder, so that a failure here harms no other test.
cp -r "$plugin" plug && cp plug/res/oculane.hxf rig.orig || exit 1
for output in "--journal:the journal" "--save:the saved scene" "--contact-sheet:the contact sheet"; do
  refused 2 "cannot write ${output#*:} plug/res/oculane.hxf: it is a file of the plug-in folder plug" \
    demo.hxf --plugin plug "${output%%:*}" plug/res/oculane.hxf
done
cmp -s plug/res/oculane.hxf rig.orig || fail "the plug-in's rig scene changed"
"$hexaform" demo.hxf --plugin plug --journal plug/res/new.jsonl >/dev/null 2>&1 ||
  fail "a new file in a plug-in folder was refused"
for option in --save --journal --contact-sheet; do
  out=$("$hexaform" demo.hxf "$option" "" 2>&1)
  [ $? -ne 0 ] || fail "$option \"\" ends with exit code 0"
  grep -qF "an empty file name" <<<"$out" || fail "$option \"\": $out"
done
# Saving over the scene it read is what a save is for.
"$hexaform" demo.hxf --save demo.hxf >/dev/null 2>&1 || fail "saving over its own scene failed"

# The contact sheet named as one of the views it is made of.
"$hexaform" demo.orig --run "Merge Oculane Rig" --run "Oculane Render" --renderer null >/dev/null 2>&1 ||
  fail "the render failed"
cp out/cam001/demo0000.png view.orig
out=$("$hexaform" demo.orig --run "Merge Oculane Rig" --contact-sheet out/cam001/demo0000.png 2>&1)
[ $? -eq 1 ] || fail "a contact sheet over its own view: not refused"
grep -qF "cannot write the contact sheet out/cam001/demo0000.png: it is one of its views" <<<"$out" ||
  fail "contact sheet over a view: $out"
cmp -s out/cam001/demo0000.png view.orig || fail "the view changed"

# A render never writes a frame over a file of the run: the journal named as a view, a mesh
# named as a frame of the scene's own output.
out=$("$hexaform" demo.orig --run "Merge Oculane Rig" --run "Oculane Render" --renderer null \
  --journal out/cam001/demo0000.png 2>&1)
[ $? -eq 1 ] || fail "a render over its journal: not refused"
grep -qF "cannot write $PWD/out/cam001/demo0000.png: it is the journal" <<<"$out" ||
  fail "render over the journal: $out"
grep -q '"event"' out/cam001/demo0000.png || fail "the journal was replaced"
mkdir -p frames && cp pyramid.orig frames/demo0003.png && cp pyramid.orig frames/mesh.orig
sed 's|"pyramid.obj"|"frames/demo0003.png"|; s|"out/demo.png"|"frames/demo.png"|' demo.orig >meshes.hxf
out=$("$hexaform" meshes.hxf --render --renderer null 2>&1)
[ $? -eq 1 ] || fail "a render over its mesh: not refused"
grep -qF "cannot write $PWD/frames/demo0003.png: it is the mesh file of Pyramid" <<<"$out" ||
  fail "render over the mesh: $out"
cmp -s frames/demo0003.png frames/mesh.orig || fail "the mesh was replaced"

# A command number beyond any integer is a name that no command has.
out=$("$hexaform" --run 99999999999999999999 2>&1)
[ $? -eq 1 ] || fail "--run 99999999999999999999: exit code not 1: $out"
grep -qF "no command 99999999999999999999" <<<"$out" || fail "--run 99999999999999999999: $out"
exit $status
