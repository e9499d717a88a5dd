// General group: the mouse, pickers and small dialogs, views and messages. Without windows
// the host journals what would be shown; pickers and editors it cannot offer answer false.
#include <filesystem>

#include "../hosting/host.h"
#include "../value/numbers.h"
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {
namespace {

constexpr HxfVector kInterfaceGray{0.6, 0.6, 0.6};

Journal& journal() { return Host::current().journal(); }

// The number format a range's limits are shown in.
int32_t limitFormat(int32 format) {
  switch (format) {
    case CHECKFORMAT_ANGLE:
      return FORMAT_DEGREE;
    case CHECKFORMAT_PERCENT:
      return FORMAT_PERCENT;
    case CHECKFORMAT_LENGTH:
      return FORMAT_METER;
    case CHECKFORMAT_INTEGER:
      return FORMAT_LONG;
    default:
      return FORMAT_REAL;
  }
}

// The text that tells which values an entered one should have been.
std::string rangeText(int32 range, double low, double high, int32 format) {
  const int32_t shownAs = limitFormat(format);
  auto shown = [shownAs](double v) { return formatNumber(Variant(v), shownAs, 0, true); };
  const std::string from = shown(low), to = shown(high);
  switch (range) {
    case CHECKRANGE_ABOVE:
      return "Please enter a value greater than " + from + ".";
    case CHECKRANGE_ABOVE_OR_AT:
      return "Please enter a value of at least " + from + ".";
    case CHECKRANGE_BELOW:
      return "Please enter a value less than " + from + ".";
    case CHECKRANGE_BELOW_OR_AT:
      return "Please enter a value of at most " + from + ".";
    case CHECKRANGE_INSIDE:
      return "Please enter a value greater than " + from + " and less than " + to + ".";
    case CHECKRANGE_INSIDE_OR_AT:
      return "Please enter a value between " + from + " and " + to + ".";
    case CHECKRANGE_INSIDE_OR_AT_MIN:
      return "Please enter a value of at least " + from + " and less than " + to + ".";
    case CHECKRANGE_INSIDE_OR_AT_MAX:
      return "Please enter a value greater than " + from + " and at most " + to + ".";
    case CHECKRANGE_NOT_EQUAL:
      return "Please enter a value other than " + from + ".";
    default:
      return "The value entered is not allowed.";
  }
}

}  // namespace

void ShowMouse(int32 mode) {
  journal().record("mouse", {{"mode", mode}, {"visible", mode == MOUSE_SHOW}});
}
void SetMousePointer(int32 pointer) { journal().record("mouse-pointer", {{"pointer", pointer}}); }

Bool ChooseColor(HxfVector*, int32) {
  recordUnavailable("GeChooseColor");
  return false;
}

Bool ChooseFont(HxfContainerStore*) {
  recordUnavailable("GeChooseFont");
  return false;
}

// Only journaled: the host starts no browser or other program for a plug-in.
void OpenHTML(const HxfStringStore* address) {
  journal().record("open-html", {{"address", bytesOf(address)}});
}

Bool ShowBitmap(const HxfFilenameStore* name) {
  std::string path = pathBytesOf(name);
  std::error_code ec;
  bool exists = !path.empty() && std::filesystem::is_regular_file(path, ec);
  journal().record("show-bitmap", {{"path", path}, {"shown", exists}});
  return exists;
}

void ErrorStringDialog(int32 range, double low, double high, int32 format) {
  Host::current().messageBoxes().show(rangeText(range, low, high, format), 0);
}

Bool RenameDialog(HxfStringStore*) {
  recordUnavailable("RenameDialog");
  return false;
}

Bool PopupEditText(int32, int32, int32, int32, HxfStringStore*) {
  recordUnavailable("PopupEditText");
  return false;
}

Bool BrowserLibraryPopup(int32, int32, int32, HxfFilenameStore*) {
  recordUnavailable("BrowserLibraryPopup");
  return false;
}

void UpdateUI() { journal().record("update-ui"); }

Bool DrawViews(int32 flags) {
  journal().record("draw-views", {{"flags", flags}});
  return true;
}

void SyncMessage(int32 id, int32 destination, uint64 p1, uint64 p2) {
  journal().record("sync-message",
                   {{"id", id}, {"destination", destination}, {"p1", p1}, {"p2", p2}});
}

// Every started plug-in, and then every command plug-ins registered, hear the message; the
// answer tells whether a plug-in's own message hook took it.
Bool PluginMessage(int32 id, void* data) {
  Host& host = Host::current();
  bool handled = false;
  for (const auto& plugin : host.plugins())
    if (plugin->started() &&
        plugin->call(ENTRY_MESSAGE, reinterpret_cast<void*>(intptr_t(id)), data) == ENTRY_OK)
      handled = true;
  for (const Command* command : host.commands().fromPlugins())
    host.journal().record(
        "command-message",
        {{"command", command->id}, {"message", id}, {"answer", command->message(id, data)}});
  return handled;
}

HxfVector GetGray() { return kInterfaceGray; }

HxfVector GetViewColor(int32 id) {
  return vectorStore(Host::current().preferences().viewColor(id));
}

void SetViewColor(int32 id, HxfVector color) {
  Host::current().preferences().setViewColor(id, vectorOf(color));
}

}  // namespace hexaform::general_group
