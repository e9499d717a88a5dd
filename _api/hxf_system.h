// The system, the application and its number formats, as the host reports them.
#ifndef HXF_SYSTEM_H
#define HXF_SYSTEM_H

#include "hxf_container.h"
#include "hxf_filename.h"
#include "hxf_gedata.h"
#include "hxf_string.h"

// The characters that end a line in the host's text files.
String GeGetLineEnd();
// The frame rate of a new document.
int32 GeGetDefaultFPS();
// An OPERATINGSYSTEM_ code.
int32 GeGetCurrentOS();
// A BYTEORDER_ code.
int32 GeGetByteOrder();
// SYSTEMINFO_ bits.
int32 GeGetSystemInfo();
// The index-th language of the interface: its extension and whether it is the one in use;
// false past the last.
Bool GeGetLanguage(int32 index, String* extension, Bool* isDefault);
// The host's own command line; the texts stay the host's.
void GetCommandLineArgs(int32& argc, const char* const*& argv);
// The value of an environment variable of the host process; false when it is not set.
Bool GetSystemEnvironmentVariable(const String& name, String& value);
// Fills stat with the MEMORYSTAT_ entries of the host allocator.
void GeGetMemoryStat(BaseContainer& stat);
// Whether the host is busy with a CHECKISRUNNING_ activity.
Bool CheckIsRunning(int32 activity);
// Asks the host to trap invalid floating-point operations (on) or not.
void GeDebugSetFloatingPointChecks(Bool on);
// True when the host may act with administrator rights, giving the user the reason.
Bool AskForAdministratorPrivileges(const String& reason);
void EndAdministratorPrivileges();
// Asks the host to restart with further arguments; false when it cannot.
Bool RestartApplication(const String& arguments, int32 exitCode);
// An IDENTIFYFILE_ code for the file, judged from probe (its first bytes) or, without one,
// from the file itself.
int32 GeIdentifyFile(const Filename& name, const UChar* probe = nullptr, int32 probeSize = 0);
// The name the host gives a new file of a DEFAULTFILENAME_ kind.
Filename GeGetDefaultFilename(int32 kind);

String GeGetDegreeChar();
String GeGetPercentChar();
// The value (an integer, a real or a time) shown in a FORMAT_, with its unit when unit is set;
// frames count at fps.
String FormatNumber(const GeData& value, int32 format, int32 fps, Bool unit = true);
// The number the text shows in a FORMAT_ (a unit is optional); empty when it shows none.
GeData StringToNumber(const String& text, int32 format, int32 fps);

#endif
