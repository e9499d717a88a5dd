#!/usr/bin/env bash
# A render into a folder whose disk fills up fails with a message naming the file and the
# reason, and leaves no cut-off image and no temporary file behind:
#   full_disk.sh HEXAFORM DECODES_WHOLE SCENE WORKDIR
# The disk is a small tmpfs where this user may mount one; elsewhere a file size limit makes
# the writes fail the same way (EFBIG instead of ENOSPC).
set -u
hexaform=$1 check=$2 scene=$3 work=$4
rm -rf "$work" && mkdir -p "$work/disk" && cd "$work" || exit 1
reason="No space left on device"
if mount -t tmpfs -o size=256k hexaform-full-disk disk 2>/dev/null; then
  trap 'cd / && umount "$work/disk"' EXIT
  limit=()
else
  reason="File too large"
  limit=(ulimit -f 8)  # 8 KiB: each of the demo's images is larger
fi
cd disk || exit 1
(
  "${limit[@]:-true}"
  trap '' XFSZ
  # The output named on the command line lies in the working folder, on the small disk.
  exec "$hexaform" "$scene" --samples 4 --output out/demo.png --run "Merge Oculane Rig" \
    --run "Oculane Render" --journal ../journal.jsonl >../log.txt 2>&1
)
status=0
failed=$(grep '"event":"render"' ../journal.jsonl | grep -c '"status":2')
[ "$failed" -gt 0 ] || { echo "no render reported a failure"; status=1; }
grep -q "cannot write '[^']*out/cam00[1-8]/demo[0-9]*\.png': $reason" ../log.txt ||
  { echo "no message naming the file and '$reason'"; status=1; }
leftovers=$(find out -name '.*' -type f | wc -l)
[ "$leftovers" -eq 0 ] || { echo "$leftovers temporary files left"; find out -name '.*'; status=1; }
mapfile -t images < <(find out -name '*.png')
[ "${#images[@]}" -eq 0 ] || "$check" "${images[@]}" || status=1
[ $status -eq 0 ] || cat ../log.txt
exit $status
