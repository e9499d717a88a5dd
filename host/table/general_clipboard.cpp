// General group: the clipboard.
#include "../hosting/host.h"
#include "general.h"
#include "general_values.h"

namespace hexaform::general_group {

Bool CopyToClipboard(const HxfStringStore* text, int32 owner) {
  if (!text) return false;
  Host::current().clipboard().setText(bytesOf(text), owner);
  return true;
}

Bool GetStringFromClipboard(HxfStringStore* fill) {
  std::optional<std::string> text = Host::current().clipboard().text();
  // Without text the caller's string stays as it was.
  if (!text) return false;
  fillText(fill, *text);
  return true;
}

int32 GetClipboardType() {
  // The test is whether a text is there, not whether it has characters: an empty string still
  // answers CLIPBOARDTYPE_STRING.
  return Host::current().clipboard().text() ? CLIPBOARDTYPE_STRING : CLIPBOARDTYPE_EMPTY;
}

int32 GetHXFClipboardOwner() { return Host::current().clipboard().owner(); }

}  // namespace hexaform::general_group
