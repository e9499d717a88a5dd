// The host's clipboard.
#ifndef HXF_CLIPBOARD_H
#define HXF_CLIPBOARD_H

#include "hxf_string.h"

// Puts text on the clipboard on behalf of the plug-in owner (0: none).
Bool CopyToClipboard(const String& text, int32 owner = 0);
// The clipboard's text; false when it holds none.
Bool GetStringFromClipboard(String* text);
// A CLIPBOARDTYPE_ code.
int32 GetClipboardType();
// The plug-in that put the clipboard's contents there, 0 when none did.
int32 GetHXFClipboardOwner();

#endif
