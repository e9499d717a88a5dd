/*
 * Gives access to the host's status line, console, message boxes, events and input through its
 * general function table. The dialog functions load a text by identifier where needed and end in
 * GeOutString. Command functions instead pack a request into a container, send it with
 * SendCommandMessage and read the reply out of a GeData. The ones that run or query a command
 * first check for the main thread and otherwise return an empty answer or do nothing.
 */
#include "hxf_general.h"

#include <stdarg.h>
#include <stdio.h>

#include "hxf_assert.h"
#include "hxf_gedata.h"
#include "hxf_os.h"
#include "hxf_resource.h"

void StatusSetText(const String& text) { t_HXFOS->general->StatusSetText(text.Store()); }
void StatusSetBar(int32 percent) { t_HXFOS->general->StatusSetBar(percent); }
void StatusSetSpin() { t_HXFOS->general->StatusSetSpin(); }
void StatusClear() { t_HXFOS->general->StatusClear(); }

void GePrint(const String& text) { t_HXFOS->general->Print(text.Store()); }
void GePrintNoCR(const String& text) { t_HXFOS->general->PrintNoCR(text.Store()); }

void GeDebugOut(const String&) {}

void GeDebugOut(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  // At most 2047 characters and the terminating zero are stored. A 3000-character text gives n =
  // 3000 and is cut short, which is not treated as an error.
  int n = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A negative count means that formatting failed and the buffer cannot be relied on, so it is
  // made an empty text before it is sent.
  if (n < 0) {
    GeAssertReport(326, "hxf_general");
    text[0] = 0;
  }
  // The finished text goes as an argument of %s, so a percent sign in it is not read as a format
  // again.
  t_HXFOS->general->DebugOut("%s", text);
}

int32 GeOutString(const String& text, int32 style) {
  return t_HXFOS->general->OutString(text.Store(), style);
}

void MessageDialog(const String& text) { GeOutString(text, GEMB_INFORMATION); }

void MessageDialog(int32 id) {
  String text = GeLoadString(id);
  GeOutString(text, GEMB_INFORMATION);
}

// Only the yes answer gives true; whatever else GeOutString returns counts as no.
Bool QuestionDialog(const String& text) { return GeOutString(text, GEMB_QUESTION) == GEMB_R_YES; }

Bool QuestionDialog(int32 id) {
  String text = GeLoadString(id);
  return QuestionDialog(text);
}

void MessageDialog(int32 id, const String& p1) {
  String text = GeLoadString(id, p1);
  GeOutString(text, GEMB_INFORMATION);
}

void MessageDialog(int32 id, const String& p1, const String& p2) {
  String text = GeLoadString(id, p1, p2);
  GeOutString(text, GEMB_INFORMATION);
}

Bool QuestionDialog(int32 id, const String& p1) {
  String text = GeLoadString(id, p1);
  return QuestionDialog(text);
}

Bool QuestionDialog(int32 id, const String& p1, const String& p2) {
  String text = GeLoadString(id, p1, p2);
  return QuestionDialog(text);
}

void GeConsoleOut(const String& text) {
  String line;
  line.SetText("\x01", 1);
  // Prefix and text are joined first so that they reach the console in one call.
  GePrint(line + text);
}

void EventAdd(int32 flags) { t_HXFOS->general->EventAdd(flags); }
void SpecialEventAdd(int32 id, uint64 p1, uint64 p2) {
  t_HXFOS->general->SpecialEventAdd(id, p1, p2);
}

Bool GetInputEvent(int32 device, BaseContainer& event) {
  return t_HXFOS->general->GetInputEvent(device, event.Store(), nullptr);
}

Bool GetInputState(int32 device, int32 channel, BaseContainer& state) {
  return t_HXFOS->general->GetInputState(device, channel, state.Store(), nullptr);
}

Bool GeIsMainThread() { return t_HXFOS->general->IsMainThread(); }
void GeSleep(int32 ms) { t_HXFOS->general->Sleep(ms); }

BaseContainer GetWorldContainer() {
  BaseContainer world{HxfHostBuilt()};
  t_HXFOS->general->GetWorldContainer(world.Store());
  return world;
}

namespace {
// Sends the command message with request; answer receives the host's reply.
void SendCommandMessage(const BaseContainer& request, GeData& answer) {
  t_HXFOS->general->SendCoreMessage(COMMAND_MESSAGE, request.Store(), 0, answer.Store());
}

// Asks the host about command id with the query that is also the key of the entry.
GeData AskAboutCommand(int32 query, int32 id) {
  GeData answer;
  BaseContainer request(query);
  request.SetLong(query, id);
  SendCommandMessage(request, answer);
  return answer;
}

Bool AskCommandFlag(int32 query, int32 id) {
  // Off the main thread nothing is sent, so false can mean not asked as well as no.
  if (!GeIsMainThread()) return false;
  GeData answer = AskAboutCommand(query, id);
  Bool flag = answer.GetLong() != 0;
  answer.Free();
  return flag;
}

String AskCommandText(int32 query, int32 id) {
  if (!GeIsMainThread()) return String();
  GeData answer = AskAboutCommand(query, id);
  // The text is taken out before Free empties the reply that holds it.
  String text = answer.GetString();
  answer.Free();
  return text;
}
}  // namespace

void CallCommand(int32 id, int32 subid) {
  if (!GeIsMainThread()) return;
  BaseContainer request(COMMAND_RUN);
  request.SetLong(COMMAND_RUN, id);
  request.SetLong(COMMAND_RUN_SUB, subid);
  // The reply is not looked at, but SendCommandMessage needs a place to receive it.
  GeData answer;
  SendCommandMessage(request, answer);
  answer.Free();
}

Bool IsCommandChecked(int32 id) { return AskCommandFlag(COMMAND_CHECKED, id); }
Bool IsCommandEnabled(int32 id) { return AskCommandFlag(COMMAND_ENABLED, id); }
String GetCommandName(int32 id) { return AskCommandText(COMMAND_NAME, id); }
String GetCommandHelp(int32 id) { return AskCommandText(COMMAND_HELP, id); }

BaseContainer GetMachineFeatures() {
  // The container's identifier is the whole request; no entry is needed.
  BaseContainer request(MACHINE_FEATURES);
  GeData answer;
  SendCommandMessage(request, answer);
  // The container must be read before Free empties the reply.
  BaseContainer features = answer.GetContainer();
  answer.Free();
  return features;
}
