#!/usr/bin/env bash
# The plug-in library needs only the C runtime and exports exactly hxf_main: an ELF library
# (readelf, nm), or a Windows DLL read with OBJDUMP (mingw-w64's objdump), which may also import
# the system's core library.
set -euo pipefail
lib=$1
objdump=${2:-}
status=0
if [ -n "$objdump" ]; then
  dump=$("$objdump" -p "$lib")
  needed=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
  exported=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' <<<"$dump" | sort)
  allowed='^(KERNEL32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
else
  needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /[TDBRVWiu]/ {print $3}' | sort)
  allowed='^lib(c|m)\.so\.'
  # A unique symbol would keep the library loaded after the host closes it.
  if readelf -Ws "$lib" | grep -q UNIQUE; then echo "has unique symbols"; status=1; fi
fi
for n in $needed; do
  grep -qiE "$allowed" <<<"$n" || { echo "needs $n"; status=1; }
done
if [ "$exported" != "hxf_main" ]; then
  echo "exports: $(echo $exported)"
  status=1
fi
[ $status -eq 0 ] && echo "needs: $(echo $needed); exports: $exported"
exit $status
