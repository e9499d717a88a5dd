#!/usr/bin/env bash
# Inputs that must neither hang, abort nor exhaust the host or its tools: pipes nobody writes or
# reads, endless devices and folders where files belong each end in one line and an exit code.
#   hostile_inputs.sh HEXAFORM HEXAFORM-VIEWS WORKDIR
set -u
hexaform=$(realpath "$1") views=$(realpath "$2") work=$3
model_files=$(realpath "$(dirname "$0")/../models/files")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# make_scene FILE [OBJECT]: a scene of nothing but OBJECT.
make_scene() { printf '{"format": "hexaform-scene", "version": 1, "objects": [%s]}\n' "${2:-}" >"$1"; }
scene=empty.hxf
make_scene "$scene"
status=0
fail() { echo "$*"; status=1; }
now() { date +%s%N; }
ms() { echo $((($(now) - $1) / 1000000)); }

# interrupted NAME ARGS...: the run blocks on a pipe; the first Ctrl-C ends it with 130 within 2 s.
interrupted() {
  local name=$1
  shift
  "$hexaform" "$@" >"$name.txt" 2>&1 &
  local pid=$!
  sleep 0.3
  kill -INT $pid
  local sent
  sent=$(now)
  for _ in $(seq 40); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    fail "$name: still running 2 s after Ctrl-C: $(cat "$name.txt")"
    kill -KILL $pid
  fi
  wait $pid
  local got=$? took
  took=$(ms "$sent")
  [ $got -eq 130 ] || fail "$name: exit code $got after Ctrl-C, expected 130: $(cat "$name.txt")"
  [ "$took" -le 2000 ] || fail "$name: ended $took ms after Ctrl-C"
}

mkfifo scene.hxf journal.jsonl mesh.obj script.drive
interrupted "a pipe as the scene" scene.hxf
interrupted "a pipe as the journal" "$scene" --journal journal.jsonl
interrupted "a pipe as the dialog script" "$scene" --drive script.drive
make_scene with_mesh.hxf '{"name": "M", "type": "mesh", "mesh": {"file": "mesh.obj"}}'
interrupted "a pipe as a mesh" with_mesh.hxf
# The library waits on a pipe as a model's buffer, as it would on a file it loops over for ever.
mkfifo buffer.bin
cat >hangs.gltf <<'EOF'
{"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
 "buffers": [{"uri": "buffer.bin", "byteLength": 36}], "bufferViews": [{"buffer": 0, "byteLength": 36}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]}]}
EOF
interrupted "a model the library hangs on" --import hangs.gltf
make_scene with_model.hxf '{"name": "M", "type": "mesh", "mesh": {"asset": "hangs.gltf", "node": ""}}'
interrupted "a saved scene's model the library hangs on" with_model.hxf

# A journal pipe that nobody opens is given up with the reason.
out=$(timeout -s KILL 10 "$hexaform" "$scene" --journal journal.jsonl 2>&1)
got=$?
[ $got -eq 2 ] || fail "an unread journal pipe: exit code $got, expected 2: $out"
grep -qF "cannot write the journal journal.jsonl: no one opened the pipe for reading" <<<"$out" ||
  fail "an unread journal pipe: $out"

# timed ARGS...: how long the run takes, in ms (one that hangs is killed after 10 s); its output
# in $out and its exit code in $got.
timed() {
  local begun
  begun=$(now)
  out=$(timeout -s KILL 10 "$@" 2>&1)
  got=$?
  took=$(ms "$begun")
}

# one CODE NAME TEXT ARGS...: the run ends with CODE and one line that holds TEXT, about as soon
# as the same program refuses a file that is missing: a read that fills memory until it fails
# takes many seconds more (the margin is wide, for a machine under load).
one() {
  local code=$1 name=$2 text=$3 args=("${@:4}") missing
  missing=("${args[@]}")
  missing[-1]=missing.file
  timed "${missing[@]}"
  local start=$took
  timed "${args[@]}"
  [ $got -eq "$code" ] || fail "$name: exit code $got, expected $code: $out"
  [ "$(grep -c . <<<"$out")" -eq 1 ] || fail "$name: not one line: $out"
  grep -qF -- "$text" <<<"$out" || fail "$name: no \"$text\": $out"
  [ "$took" -le $((start + 5000)) ] || fail "$name: took $took ms, $start ms for a missing file"
}

mkdir folder
one 2 "--drive /dev/zero" "cannot read the dialog script /dev/zero: larger than" \
  "$hexaform" "$scene" --drive /dev/zero
one 2 "--drive FOLDER" "cannot read the dialog script folder: Is a directory" \
  "$hexaform" "$scene" --drive folder

# A file on which the model library itself crashes (it frees a block twice): the host reports
# that its importer crashed and goes on to exit 1.
cp "$model_files/frees_twice.fbx" .
one 1 "a model that crashes the library" "cannot import frees_twice.fbx: the importer" \
  "$hexaform" --import frees_twice.fbx

# Found once the plug-ins that make the windows are loaded: after their lines, but no abort.
make_scene layout.hxf && mkdir layout.layout.json
out=$(timeout -s KILL 10 "$hexaform" layout.hxf 2>&1)
got=$?
[ $got -eq 1 ] || fail "a folder as the window layout: exit code $got, expected 1: $out"
grep -qxF "hexaform: layout.layout.json: cannot read: Is a directory" <<<"$out" ||
  fail "a folder as the window layout: $out"

mkdir -p out/cam001
(
  # AddressSanitizer maps terabytes of shadow memory at start: under it the bound is shown
  # without the limit.
  ldd "$views" | grep -q libasan || ulimit -v 2000000
  one 1 "/dev/zero as panel" "cannot read /dev/zero: larger than" \
    "$views" interlace out --panel /dev/zero
  exit $status
) || status=1

# A dialog's number beyond the range is no dialog, not one wrapped into range.
printf 'select 4294967297\n' >select.drive
out=$(timeout -s KILL 10 "$hexaform" "$scene" --run "Oculane Control" --renderer null \
  --drive select.drive 2>&1)
got=$?
[ $got -eq 1 ] || fail "select 4294967297: exit code $got, expected 1: $out"
grep -qF "no open dialog 4294967297" <<<"$out" || fail "select 4294967297: $out"

exit $status
