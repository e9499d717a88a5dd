/*
 * Asks the host's general table for facts about the system and the application, and converts
 * numbers to and from text. The functions keep no state of their own: strings, names and
 * containers go over as host storage through Store(), and answers come back as plain values or in
 * storage supplied here.
 */
#include "hxf_system.h"

#include "hxf_os.h"

String GeGetLineEnd() {
  String lineEnd;
  t_HXFOS->general->GetLineEnd(lineEnd.Store());
  return lineEnd;
}

int32 GeGetDefaultFPS() { return t_HXFOS->general->GetDefaultFPS(); }
int32 GeGetCurrentOS() { return t_HXFOS->general->GetCurrentOS(); }
int32 GeGetByteOrder() { return t_HXFOS->general->GetByteOrder(); }
int32 GeGetSystemInfo() { return t_HXFOS->general->GetSystemInfo(); }

Bool GeGetLanguage(int32 index, String* extension, Bool* isDefault) {
  // The extension is optional: null goes on as null, since Store() must not be called on it.
  return t_HXFOS->general->GetLanguage(index, extension ? extension->Store() : nullptr, isDefault);
}

void GetCommandLineArgs(int32& argc, const char* const*& argv) {
  // Both references are handed over as addresses, so the host overwrites the caller's variables;
  // the caller must not free what argv then points at.
  t_HXFOS->general->GetCommandLineArgs(&argc, &argv);
}

Bool GetSystemEnvironmentVariable(const String& name, String& value) {
  return t_HXFOS->general->GetSystemEnvironmentVariable(name.Store(), value.Store());
}

void GeGetMemoryStat(BaseContainer& stat) { t_HXFOS->general->GetMemoryStat(stat.Store()); }
Bool CheckIsRunning(int32 activity) { return t_HXFOS->general->CheckIsRunning(activity); }
void GeDebugSetFloatingPointChecks(Bool on) { t_HXFOS->general->DebugSetFloatingPointChecks(on); }

Bool AskForAdministratorPrivileges(const String& reason) {
  return t_HXFOS->general->AskForAdministratorPrivileges(reason.Store());
}
void EndAdministratorPrivileges() { t_HXFOS->general->EndAdministratorPrivileges(); }

Bool RestartApplication(const String& arguments, int32 exitCode) {
  return t_HXFOS->general->RestartApplication(arguments.Store(), exitCode);
}

int32 GeIdentifyFile(const Filename& name, const UChar* probe, int32 probeSize) {
  return t_HXFOS->general->IdentifyFile(name.Store(), probe, probeSize);
}

Filename GeGetDefaultFilename(int32 kind) {
  // The entry constructs the name, so the local starts as HxfHostBuilt storage and not as a
  // finished Filename.
  Filename name{HxfHostBuilt{}};
  t_HXFOS->general->GetDefaultFilename(kind, name.Store());
  return name;
}

String GeGetDegreeChar() {
  String degree{HxfHostBuilt{}};
  t_HXFOS->general->GetDegreeChar(degree.Store());
  return degree;
}

String GeGetPercentChar() {
  String percent{HxfHostBuilt{}};
  t_HXFOS->general->GetPercentChar(percent.Store());
  return percent;
}

String FormatNumber(const GeData& value, int32 format, int32 fps, Bool unit) {
  String text{HxfHostBuilt{}};
  t_HXFOS->general->FormatNumber(value.Store(), format, fps, unit, text.Store());
  return text;
}

GeData StringToNumber(const String& text, int32 format, int32 fps) {
  GeData number;
  t_HXFOS->general->StringToNumber(text.Store(), format, fps, number.Store());
  return number;
}
