// The command registration record of the three builds, as the host of each lays it out.
#ifndef RECORD_COLUMNS_H
#define RECORD_COLUMNS_H

#include "hxf_boundary.h"

// Pairs the byte widths of a build's machine word and member reference with the record offsets
// they must give, so that a computed layout can be held against fixed numbers, field by field or
// through SameLayout.
struct RecordColumn {
  const char* name;
  int32 word, memberRef;
  CommandRecordLayout expected;
};

// A member reference takes two words here, so the callable entries stand 16 bytes apart: execute
// at 0x110, getState at 0x120.
constexpr RecordColumn kMacOs64{"macOS 64-bit",
                                8,
                                16,
                                {0x000, 0x008, 0x080, 0x100, 0x108, 0x110, 0x120, 0x130, 0x140,
                                 0x150, 0x160, 0x170, 0x180, 768}};
constexpr RecordColumn kWindows64{
    "Windows 64-bit",
    8,
    8,
    {0x00, 0x08, 0x40, 0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0xC0, 0xC8, 384}};
constexpr RecordColumn kWindows32{
    "Windows 32-bit",
    4,
    4,
    {0x00, 0x04, 0x20, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x58, 0x5C, 0x60, 0x64, 192}};

// A field added to the layout must be compared here too, or a wrong offset in it passes.
constexpr bool SameLayout(const CommandRecordLayout& a, const CommandRecordLayout& b) {
  return a.info == b.info && a.destructor == b.destructor && a.data == b.data && a.help == b.help &&
         a.icon == b.icon && a.execute == b.execute && a.getState == b.getState &&
         a.restoreLayout == b.restoreLayout && a.reserved == b.reserved &&
         a.getScriptName == b.getScriptName && a.getSubContainer == b.getSubContainer &&
         a.executeSubId == b.executeSubId && a.message == b.message && a.size == b.size;
}

#endif
