#!/usr/bin/env bash
# The plug-in library needs only the C runtime and exports exactly hxf_main.
set -euo pipefail
lib=$1
status=0
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for n in $needed; do
  case "$n" in
    libc.so.*|libm.so.*) ;;
    *) echo "needs $n"; status=1 ;;
  esac
done
exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /[TDBRVWiu]/ {print $3}' | sort)
if [ "$exported" != "hxf_main" ]; then
  echo "exports: $(echo $exported)"
  status=1
fi
# A unique symbol would keep the library loaded after the host closes it.
if readelf -Ws "$lib" | grep -q UNIQUE; then echo "has unique symbols"; status=1; fi
[ $status -eq 0 ] && echo "needs: $(echo $needed); exports: $exported"
exit $status
