// The host's file system: existence, folders, copies, renames, programs and places. Every
// function answers failure through its result alone.
#ifndef HXF_FILESYSTEM_H
#define HXF_FILESYSTEM_H

#include "hxf_filename.h"

// A moment in local time, as file times are given.
struct LocalFileTime {
  int32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
static_assert(sizeof(LocalFileTime) == sizeof(HxfFileTime), "crosses the table as HxfFileTime");

// True when f exists as a folder (isdir) or as a file (not isdir).
Bool GeFExist(const Filename& f, Bool isdir = false);
// Creates the folder f, whose parent exists.
Bool GeFCreateDir(const Filename& f);
// Creates f and every missing folder above it; folders made on the way stay on failure.
Bool GeFCreateDirRec(const Filename& f);
Bool GeFKill(const Filename& f, int32 flags = 0);
Bool GeFCopyFile(const Filename& src, const Filename& dst, int32 flags);
Bool GeFRename(const Filename& src, const Filename& dst);
Bool GeFMove(const Filename& src, const Filename& dst);
Bool GeSearchFile(const Filename& dir, const Filename& name, Filename* found);
Bool GeExecuteFile(const Filename& f);
Bool GeExecuteProgram(const Filename& program, const Filename& file);
Bool GeExecuteProgramEx(const Filename& program, const String* args, int32 count, Bool wait);
Bool GeFGetDiskFreeSpace(const Filename& volume, uint64& freeForCaller, uint64& total,
                         uint64& free);
uint32 GeFGetAttributes(const Filename& f);
Bool GeFSetAttributes(const Filename& f, uint32 flags, uint32 mask);
Bool GeGetFileTime(const Filename& f, int32 which, LocalFileTime* time);
Bool GeSetFileTime(const Filename& f, int32 which, const LocalFileTime* time);
void GeGetCurrentTime(LocalFileTime* time);
void DateToString(const LocalFileTime& time, String* date, String* clock);
Bool ShowInFinder(const Filename& f, Bool open);
Bool RequestFileFromServer(const Filename& f, Filename& local);
Filename GeGetStartupPath();
Filename GeGetStartupApplication();
Filename GeGetHXFPath(int32 which);
Filename GeGetStartupWritePath();

#endif
