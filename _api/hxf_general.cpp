#include "hxf_general.h"

#include <stdarg.h>
#include <stdio.h>

#include "hxf_assert.h"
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
  int n = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) {
    GeAssertReport(326, "hxf_general");
    text[0] = 0;
  }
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

Bool QuestionDialog(const String& text) { return GeOutString(text, GEMB_QUESTION) == GEMB_R_YES; }

Bool QuestionDialog(int32 id) {
  String text = GeLoadString(id);
  return QuestionDialog(text);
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
  BaseContainer world(BaseContainer::HostBuilt{});
  t_HXFOS->general->GetWorldContainer(world.Store());
  return world;
}
