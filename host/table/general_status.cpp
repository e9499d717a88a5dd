// General group: status line, console, message boxes, events and input.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "../hosting/dispatcher.h"
#include "../hosting/host.h"
#include "../scene/evaluate.h"
#include "general.h"
#include "general_values.h"
#include "guarded_entry.h"
#include "stores.h"

namespace hexaform::general_group {

void StatusSetText(const HxfStringStore* text) {
  Host::current().console().setStatusText(bytesOf(text));
}
void StatusSetBar(int32 percent) { Host::current().console().setStatusBar(percent); }
void StatusSetSpin() { Host::current().console().setStatusSpin(); }
void StatusClear() { Host::current().console().clearStatus(); }
void Print(const HxfStringStore* text) { Host::current().console().print(bytesOf(text)); }
void PrintNoCR(const HxfStringStore* text) {
  Host::current().console().printNoLineEnd(bytesOf(text));
}

void DebugOut(const char* format, ...) {
  if (!format) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  try {  // the one entry its guard cannot wrap
    Host::current().console().debug(n < 0 ? "" : buffer);
  } catch (const std::exception& e) {
    reportEscaped("general_group::DebugOut", &e);
  } catch (...) {
    reportEscaped("general_group::DebugOut", nullptr);
  }
}

int32 OutString(const HxfStringStore* text, int32 style) {
  Host& host = Host::current();
  // A job speaks only when it cannot go on: the run did not do all it was asked.
  if (!host.isMainThread()) host.runReport().jobMessage();
  return host.messageBoxes().show(bytesOf(text), style);
}

// A change the plug-in announces is followed by a redraw of the editor, which brings the active
// document up to date: what its drivers set (the rig's frame following "Switch", say) is what
// the next reader sees. The redraw runs on the main thread.
void EventAdd(int32 flags) {
  Host& host = Host::current();
  host.journal().record("event", {{"flags", flags}});
  auto redraw = [&host] {
    if (scene::Document* doc = host.documents().active()) scene::evaluate(*doc);
  };
  if (host.isMainThread())
    redraw();
  else
    host.events().post(redraw);
}

// Reaches every open dialog as a core message, on the main thread whoever posts it.
void SpecialEventAdd(int32 id, uint64 p1, uint64 p2) {
  Host::current().journal().record("special-event", {{"id", id}, {"p1", p1}, {"p2", p2}});
  Host::current().dialogs().postCoreMessage(id, int64_t(p1));
}

Bool GetInputEvent(int32 device, HxfContainerStore* event, void*) {
  int32_t code;
  if (!event || !Host::current().input().nextKey(device, code)) return false;
  Container& c = containerOf(event);
  c.id = device;
  c.set(BFM_INPUT_CHANNEL, {code});
  return true;
}

Bool GetInputState(int32 device, int32 channel, HxfContainerStore* state, void*) {
  if (!state || device != BFM_INPUT_KEYBOARD) return false;
  Container& c = containerOf(state);
  c.id = device;
  c.set(BFM_INPUT_CHANNEL, {channel});
  c.set(channel, {int32_t(Host::current().input().isDown(device, channel))});
  return true;
}

Bool IsMainThread() { return Host::current().isMainThread(); }

void Sleep(int32 ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GetWorldContainer(HxfContainerStore* result) {
  *result = {new Container(Host::current().world()), nullptr};
}

Bool SendCoreMessage(int32 id, const HxfContainerStore* message, int32, HxfVariantStore* answer) {
  if (!message) return false;
  Variant reply;
  bool known = dispatchCoreMessage(Host::current(), id, containerOf(message), reply);
  if (answer) variantOf(answer) = std::move(reply);
  return known;
}

}  // namespace hexaform::general_group
