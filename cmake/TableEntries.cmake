# Lists every group of the host function table with its entries in order, as the boundary
# header declares them, and compares the listing with the checked-in one. The table's layout is
# the contract with every plug-in already built: entries are only ever added at the end of their
# group, and each addition comes with the new checked-in listing.
#
# cmake -DCOMPILER=... -DBOUNDARY=<boundary folder> -DLISTED=<checked-in list> -DOUT=<folder>
#       -P TableEntries.cmake

file(WRITE ${OUT}/table_entries.cpp [=[
#define HXF_ENTRY(result, name, params) @entry name : result params @end
#define HXF_DATA(type, name) @data name : type @end
#include "hxf_boundary.h"
#define HXF_LIST_GROUP(number, type, member) @group number type member @end
HXF_GROUPS(HXF_LIST_GROUP)
]=])
execute_process(COMMAND ${COMPILER} -E -P -x c++ -I${BOUNDARY} ${OUT}/table_entries.cpp
  OUTPUT_VARIABLE expanded RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "the boundary header does not preprocess:\n${errors}")
endif()

file(READ ${BOUNDARY}/hxf_boundary.h header)
string(REGEX MATCH "HOST_API_LEVEL = ([0-9]+)" level "${header}")
set(listing "version ${CMAKE_MATCH_1}\n")

string(REGEX REPLACE "[ \t\r\n]+" " " expanded "${expanded}")
string(APPEND listing "HxfTable\n")
string(REGEX MATCHALL "@group [^@]*@end" table "${expanded}")
foreach(group ${table})
  string(REGEX REPLACE "^@group (.*) @end$" "  \\1" group "${group}")
  string(APPEND listing "${group}\n")
endforeach()
string(REGEX MATCHALL "struct Hxf[A-Za-z]+(Group|Library) {[^}]*}" groups "${expanded}")
foreach(group ${groups})
  string(REGEX MATCH "struct (Hxf[A-Za-z]+)" _ "${group}")
  string(APPEND listing "${CMAKE_MATCH_1}\n")
  string(REGEX MATCHALL "@(entry|data) [^@]*@end" entries "${group}")
  foreach(entry ${entries})
    string(REGEX REPLACE "^@(entry|data) (.*) @end$" "\\2" entry "${entry}")
    string(APPEND listing "  ${entry}\n")
  endforeach()
endforeach()

file(WRITE ${OUT}/table_entries.txt "${listing}")
file(REMOVE ${OUT}/table_entries.checked)
file(READ ${LISTED} checked)
string(REGEX REPLACE "#[^\n]*\n" "" checked "${checked}")
if(NOT checked STREQUAL listing)
  message(FATAL_ERROR "The host function table differs from ${LISTED}.\n"
    "Plug-ins already built call its entries by position: add an entry only at the end of its "
    "group, never move, remove or retype one, and check in the new listing, which is in "
    "${OUT}/table_entries.txt.")
endif()
file(TOUCH ${OUT}/table_entries.checked)
