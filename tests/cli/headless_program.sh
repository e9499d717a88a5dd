#!/usr/bin/env bash
# hexaform loads nothing of Qt, neither linked nor on the way through a render; --gui is the
# desktop program's, which takes the process over, and a missing or unstartable desktop program
# is a usage error with a message:
#   headless_program.sh HEXAFORM HEXAFORM-DESKTOP SCENE WORKDIR
set -u
hexaform=$(realpath "$1") desktop=$(realpath "$2") scene=$(realpath "$3") work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$(dirname "$0")/demo_copy.sh"
scene=$(copy_demo "$scene" .) || exit 1
status=0
fail() { echo "$*"; status=1; }

# The Qt libraries the dynamic loader loaded for a run, at start or later by dlopen.
qt_loaded() {
  rm -f loader.*
  LD_DEBUG=files LD_DEBUG_OUTPUT=loader "$@" >run.out 2>&1
  cat loader.* | grep -o 'file=libQt6[A-Za-z]*' | sort -u | tr '\n' ' '
}

linked=$(ldd "$hexaform" | grep -o 'libQt6[A-Za-z]*' | sort -u | tr '\n' ' ')
[ -z "$linked" ] || fail "hexaform links $linked"
# The same look at the desktop program sees Qt: the looks above and below can see it.
ldd "$desktop" | grep -q libQt6Widgets || fail "hexaform-desktop does not link Qt Widgets"
[ -n "$(qt_loaded "$desktop" --help)" ] || fail "no Qt library seen loaded by hexaform-desktop"

loaded=$(qt_loaded "$hexaform" "$scene" --render --frames 0)
grep -q "renders: 1 view done" run.out || { fail "the render did not finish:"; cat run.out; }
[ -z "$loaded" ] || fail "a headless render loaded $loaded"

# The arguments and the exit code pass through the desktop program: its error, not a window.
out=$("$hexaform" --gui "$work/nowhere.hxf" 2>&1)
code=$?
[ $code -eq 1 ] || fail "--gui on a missing scene: exit code $code, expected 1"
grep -qF "nowhere.hxf: cannot read" <<<"$out" || fail "--gui on a missing scene: $out"

# hexaform alone in a folder (a link, so the program is the same file), then beside a
# desktop program that cannot be run.
mkdir lone && { ln "$hexaform" lone/hexaform 2>/dev/null || cp "$hexaform" lone/hexaform; }
for case_ in missing "not executable"; do
  [ "$case_" = missing ] || : >lone/hexaform-desktop
  out=$(lone/hexaform --gui 2>&1)
  code=$?
  [ $code -eq 2 ] || fail "desktop program $case_: exit code $code, expected 2"
  grep -qF "cannot start the desktop program $work/lone/hexaform-desktop for --gui" <<<"$out" ||
    fail "desktop program $case_: $out"
done
exit $status
