#!/usr/bin/env bash
# What a scripted render run tells its caller: the exit code and the summary line, for runs
# that complete, fail in the renderer, end early in the job, or are interrupted by a signal.
#   run_outcome.sh HEXAFORM SCENE-TEMPLATE WORKDIR
set -u
hexaform=$(realpath "$1") template=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
status=0
fail() { echo "$*"; status=1; }

# scene NAME TO FPS PATH: the template with its last frame, rate and output path.
scene() { sed -e "s|TO|$2|" -e "s|FPS|$3|" -e "s|PATH|$4|" "$template" >"$1.hxf"; }

# expect CODE TEXT NAME [extra args]: renders NAME.hxf through the rig.
expect() {
  local code=$1 text=$2 name=$3
  shift 3
  local out got
  out=$("$hexaform" "$name.hxf" --run "Merge Oculane Rig" --run "Oculane Render" \
    --renderer null "$@" 2>&1)
  got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code"
  grep -qF -- "$text" <<<"$out" || fail "$name: output lacks: $text"
  [ $status -eq 0 ] || printf '%s\n' "$out"
}

scene done 2 25 out/done.png
expect 0 "renders: 24 views done, 0 failed, 0 stopped; 24 files written to $PWD/out in " done

# A setting every render refuses: printed once, with the count and the setting.
scene tiny 0 2000 out/tiny.png
expect 1 "render failed 8 times: the frame rate must be above 0 and at most 1000 (render settings RS_FPS)" tiny
expect 1 "renders: 0 views done, 8 failed, 0 stopped in " tiny

# The same fault in the folder of every camera: one line with the count.
mkdir -p out && : >out/file
scene nofolder 2 25 out/file/x.png
expect 1 "render failed 24 times: cannot create the output folder '$work/out/file/cam001'" nofolder
lines=$("$hexaform" nofolder.hxf --run "Merge Oculane Rig" --run "Oculane Render" --renderer null \
  2>&1 | grep -c "render failed")
[ "$lines" -eq 1 ] || fail "nofolder: $lines failure lines, expected 1"

# Jobs that end early with a message of their own.
scene norate 2 0 out/norate.png
expect 1 "renders: 0 views done, 0 failed, 0 stopped, 1 job ended early" norate
scene nopath 2 25 ""
expect 1 "The render settings have no output path." nopath
out=$("$hexaform" done.hxf --run "Oculane Render" --renderer null 2>&1)
[ $? -eq 1 ] || fail "a missing rig does not fail the run: $out"

# An interrupted run ends in a time that does not grow with its range: the first signal stops
# the jobs, and the exit code is 128 + the signal.
scene long 1000000 25 out/long.png
# Waits until the run has rendered two frames of views; a loaded machine may take a while.
waitForRenders() {
  for _ in $(seq 600); do
    [ "$(grep -c '"event":"render"' "$1" 2>/dev/null)" -ge 16 ] 2>/dev/null && return
    sleep 0.1
  done
  fail "$1: no 16 renders within 60 s"
}
# PID ends within 10 s; when it does not, MESSAGE fails the test and it is killed.
endsWithin10s() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "$2"
  kill -KILL "$1"
}
for sig in INT TERM HUP; do
  "$hexaform" long.hxf --run "Merge Oculane Rig" --run "Oculane Render" --renderer null \
    --journal "$sig.jsonl" >"$sig.txt" 2>&1 &
  pid=$!
  waitForRenders "$sig.jsonl"
  kill -"$sig" $pid
  endsWithin10s $pid "SIG$sig: still running 10 s after the signal"
  wait $pid
  got=$?
  expected=$((128 + $(kill -l "$sig")))
  [ $got -eq $expected ] || fail "SIG$sig: exit code $got, expected $expected"
  grep -qF "stopping the running jobs" "$sig.txt" || fail "SIG$sig: no stop: $(cat "$sig.txt")"
  grep -qE "renders: [0-9]+ views done, 0 failed, [01] stopped" "$sig.txt" ||
    fail "SIG$sig: no summary: $(cat "$sig.txt")"
done

# Escape at a terminal stops the render: the run says where it stopped and how many files it had
# written, sums up with its time and ends with exit code 3.
scene escape 1000000 25 out/escape.png
rm -f keys && mkfifo keys
script -qfec "'$hexaform' escape.hxf --run 'Merge Oculane Rig' --run 'Oculane Render' \
  --renderer null --journal escape.jsonl" /dev/null <keys >escape.txt 2>&1 &
pid=$!
exec 3>keys
waitForRenders escape.jsonl
printf '\033' >&3
endsWithin10s $pid "escape: still running 10 s after Escape"
wait $pid
got=$?
exec 3>&-
[ $got -eq 3 ] || fail "escape: exit code $got, expected 3"
grep -qE "render stopped (at|after) frame [0-9]+, camera Oculane Camera [1-8]; [0-9]+ files written" \
  escape.txt || fail "escape: no stop line: $(cat escape.txt)"
grep -qE "renders: [0-9]+ views done, 0 failed, [01] stopped(, 1 job stopped)?; [0-9]+ files written to $PWD/out in [0-9.]+ s" \
  escape.txt || fail "escape: no summary with its time: $(cat escape.txt)"

# A second signal ends the process at once.
"$hexaform" long.hxf --run "Merge Oculane Rig" --run "Oculane Render" --renderer null \
  --journal twice.jsonl >twice.txt 2>&1 &
pid=$!
waitForRenders twice.jsonl
kill -INT $pid
kill -TERM $pid
wait $pid
got=$?
[ $got -eq 130 ] || [ $got -eq 143 ] || fail "twice: exit code $got"
grep -qF "ending once the files being written are closed" twice.txt ||
  fail "twice: not ended at once: $(cat twice.txt)"
tail -c 1 twice.jsonl | od -c | grep -q '\\n' || fail "twice: the journal ends in a cut line"

exit $status
