/*
 * Hands text and ownership queries for the clipboard to the host's general table.
 */
#include "hxf_clipboard.h"

#include "hxf_os.h"

Bool CopyToClipboard(const String& text, int32 owner) {
  return t_HXFOS->general->CopyToClipboard(text.Store(), owner);
}

Bool GetStringFromClipboard(String* text) {
  // A null text is forwarded as null, not dereferenced.
  return t_HXFOS->general->GetStringFromClipboard(text ? text->Store() : nullptr);
}

int32 GetClipboardType() { return t_HXFOS->general->GetClipboardType(); }
int32 GetHXFClipboardOwner() { return t_HXFOS->general->GetHXFClipboardOwner(); }
