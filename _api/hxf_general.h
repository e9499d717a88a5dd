// Status line, console, message boxes, events and input of the host.
#ifndef HXF_GENERAL_H
#define HXF_GENERAL_H

#include "hxf_container.h"
#include "hxf_general_codes.h"
#include "hxf_string.h"

void StatusSetText(const String& text);
void StatusSetBar(int32 percent);
void StatusSetSpin();
void StatusClear();

void GePrint(const String& text);
void GePrintNoCR(const String& text);
void GeDebugOut(const String& text);
// The attribute lets the compiler check the arguments against the format, which is parameter 1,
// with the values starting at parameter 2. A string literal picks this overload over the String
// one, so a percent sign in it has to be doubled.
void GeDebugOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Returns the host's code for the button chosen, such as GEMB_R_YES.
int32 GeOutString(const String& text, int32 style);
void MessageDialog(const String& text);
void MessageDialog(int32 id);
void MessageDialog(int32 id, const String& p1);
void MessageDialog(int32 id, const String& p1, const String& p2);
Bool QuestionDialog(const String& text);
Bool QuestionDialog(int32 id);
Bool QuestionDialog(int32 id, const String& p1);
Bool QuestionDialog(int32 id, const String& p1, const String& p2);
void GeConsoleOut(const String& text);

void EventAdd(int32 flags = EVENT_0);
void SpecialEventAdd(int32 id, uint64 p1 = 0, uint64 p2 = 0);
Bool GetInputEvent(int32 device, BaseContainer& event);
Bool GetInputState(int32 device, int32 channel, BaseContainer& state);
Bool GeIsMainThread();
void GeSleep(int32 ms);
BaseContainer GetWorldContainer();

// Commands of the host and of plug-ins, by identifier; they act on the main thread only.
void CallCommand(int32 id, int32 subid = 0);
// Also false when called off the main thread, without asking the host.
Bool IsCommandChecked(int32 id);
Bool IsCommandEnabled(int32 id);
// Empty when called off the main thread.
String GetCommandName(int32 id);
String GetCommandHelp(int32 id);
BaseContainer GetMachineFeatures();

#endif
