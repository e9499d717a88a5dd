#!/usr/bin/env bash
# Runs a command and checks its exit code and that its output holds a text:
#   expect.sh CODE TEXT command args...
set -u
code=$1 text=$2
shift 2
out=$("$@" 2>&1)
got=$?
status=0
[ "$got" -eq "$code" ] || { echo "exit code $got, expected $code"; status=1; }
grep -qF -- "$text" <<<"$out" || { echo "output lacks: $text"; status=1; }
[ $status -eq 0 ] || printf '%s\n' "$out"
exit $status
