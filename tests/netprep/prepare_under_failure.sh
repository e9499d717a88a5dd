#!/usr/bin/env bash
# The network preparation, run as a user runs it, when it cannot finish: the scene's folder S
# is whole under its own name afterwards and nothing under a camera folder's name is partial.
#   prepare_under_failure.sh full-disk|kills|two-at-once HEXAFORM SCENE WORKDIR
# full-disk needs a small tmpfs, which only root may mount; elsewhere it is skipped (77).
set -u
mode=$1 hexaform=$2 scene=$3 work=$4
prepare="Prepare Oculane Scenes for Network Rendering"
rm -rf "$work" && mkdir -p "$work/disk" && cd "$work" || exit 1
if [ "$mode" = full-disk ]; then
  mount -t tmpfs -o size=12m hexaform-full-disk disk 2>/dev/null ||
    { echo "skipped: a small tmpfs cannot be mounted by this user"; exit 77; }
  trap 'cd / && umount "$work/disk"' EXIT
fi
cd disk || exit 1

# S, saved as a project, with a large asset beside the scene and a link to it.
mkdir S &&
  "$hexaform" "$scene" --run "Merge Oculane Rig" --save S/S.hxf >/dev/null &&
  "$hexaform" S/S.hxf --run "Save Project" >/dev/null || { echo "no scene to prepare"; exit 1; }
mkdir S/tex && head -c $((3 * 1024 * 1024)) /dev/urandom >S/tex/big.bin && ln -s tex S/textures
listing() { (cd "$1" && find . -printf '%p %y %l\n' | sort && find . -type f -print0 | sort -z |
  xargs -0 sha256sum); }
listing S >../S.listing

status=0
fail() { echo "$*"; status=1; }
# S exactly as it was, nothing else beside it.
check_untouched() {
  [ -d S ] && listing S | cmp -s - ../S.listing || fail "$1: S is not as it was"
  local others
  others=$(find . -mindepth 1 -maxdepth 1 ! -name S -printf '%f ')
  [ -z "$others" ] || fail "$1: left beside S: $others"
}
# Every camera folder under its final name holds the whole copy and its scene.
check_named() {
  for n in 1 2 3 4 5 6 7 8; do
    local folder=S_Camera$n
    [ -e "$folder" ] || continue
    [ -s "$folder/$folder.hxf" ] || fail "$1: $folder without its scene"
    cmp -s "$folder/tex/big.bin" ../big.copy || fail "$1: $folder/tex/big.bin is not whole"
    [ "$(readlink "$folder/textures")" = tex ] || fail "$1: $folder/textures is not the link"
  done
}
cp S/tex/big.bin ../big.copy

case $mode in
  full-disk)
    "$hexaform" S/S.hxf --run "$prepare" >../log.txt 2>&1
    code=$?
    [ $code -eq 1 ] || fail "exit code $code, expected 1"
    grep -q "could not be copied whole" ../log.txt || fail "no message about the copy"
    grep -q "Nothing was prepared" ../log.txt || fail "no message that nothing was prepared"
    check_untouched "full disk"
    ;;
  kills)
    # A whole run first, to know how long one takes; then kills at moments within it.
    start=$(date +%s%N)
    "$hexaform" S/S.hxf --run "$prepare" >../log.txt 2>&1 || { fail "the whole run failed"; cat ../log.txt; }
    took=$((($(date +%s%N) - start) / 1000000))
    check_named "whole run"
    [ -e S ] && fail "S is still there after a whole run"
    undo() {
      mv S_Camera8 S && rm -f S/S_Camera8.hxf && rm -rf S_Camera[1-7] .S_Camera*
    }
    undo
    for k in 1 2 3 4 5 6 7 8; do
      (exec "$hexaform" S/S.hxf --run "$prepare" >>../log.txt 2>&1) &
      pid=$!
      delay=$((RANDOM % (took + 1)))
      sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
      kill -KILL $pid 2>/dev/null
      wait $pid 2>/dev/null
      check_named "kill $k after ${delay} ms"
      if [ ! -e S ]; then
        undo  # the run had finished
      else
        # What a killed run leaves: its hidden folders and nothing under a final name but
        # whole folders; camera 8's scene when it died between its last renames, and the
        # save's hidden file when it died while the project was saved.
        rm -rf S_Camera[1-7] .S_Camera* S/S_Camera8.hxf S/.S.hxf.*.part
      fi
      check_untouched "kill $k after ${delay} ms"
    done
    "$hexaform" S/S.hxf --run "$prepare" >>../log.txt 2>&1 || fail "the run after the kills failed"
    check_named "run after the kills"
    ;;
  two-at-once)
    "$hexaform" S/S.hxf --run "$prepare" >../one.txt 2>&1 &
    one=$!
    "$hexaform" S/S.hxf --run "$prepare" >../two.txt 2>&1 &
    two=$!
    wait $one
    a=$?
    wait $two
    b=$?
    [ "$a$b" = 01 ] || [ "$a$b" = 10 ] || fail "exit codes $a and $b, expected one 0 and one 1"
    cat ../one.txt ../two.txt | grep -q -e "meanwhile" -e "exists already" ||
      fail "the refusal does not say why"
    check_named "two at once"
    for n in 1 2 3 4 5 6 7 8; do [ -d S_Camera$n ] || fail "S_Camera$n missing"; done
    left=$(find . -maxdepth 1 -name '.*' ! -name . | wc -l)
    [ "$left" -eq 0 ] || fail "$left hidden entries left"
    ;;
esac
[ $status -eq 0 ] || cat ../log.txt ../one.txt ../two.txt 2>/dev/null
exit $status
