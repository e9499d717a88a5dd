// The mouse, pickers and small dialogs, views and messages of the host's interface.
#ifndef HXF_INTERFACE_H
#define HXF_INTERFACE_H

#include "hxf_container.h"
#include "hxf_filename.h"
#include "hxf_gedata.h"
#include "hxf_string.h"
#include "hxf_vector.h"

// MOUSE_SHOW or MOUSE_HIDE.
void GeShowMouse(int32 mode);
// A MOUSEPOINTER_ shape.
void SetMousePointer(int32 pointer);
// Lets the user pick a colour, starting from *color; false when nothing was picked.
Bool GeChooseColor(LVector* color, int32 flags);
// Lets the user pick a font into *font; false when nothing was picked.
Bool GeChooseFont(BaseContainer* font);
// Asks the host to show a web page.
void GeOpenHTML(const String& address);
// Shows the image file in the host's picture viewer; false when there is no such file.
Bool ShowBitmap(const Filename& name);
// Tells the user that an entered value missed a CHECKRANGE_ of low and high, shown in a
// CHECKFORMAT_.
void ErrorStringDialog(int32 range, double low, double high, int32 format);
// Lets the user edit a name; false when the dialog was cancelled.
Bool RenameDialog(String* name);
// Lets the user edit text in a small field at x, y; false when cancelled.
Bool PopupEditText(int32 x, int32 y, int32 w, int32 h, String* text);
// Lets the user pick a library file of a kind at x, y; false when nothing was picked.
Bool BrowserLibraryPopup(int32 x, int32 y, int32 type, Filename* chosen);
// Redraws the interface now.
void GeUpdateUI();
// Redraws the views; false when they could not be drawn.
Bool DrawViews(int32 flags);
// Sends a message to the interface and waits until it was handled.
void GeSyncMessage(int32 id, int32 destination = 0, uint64 p1 = 0, uint64 p2 = 0);
// Sends a message to a core service of the host; the service's answer comes back.
GeData SendCoreMessage(int32 core, const BaseContainer& message, int32 sub = 0);
// Sends a message to every loaded plug-in; true when one of them handled it.
Bool GePluginMessage(int32 id, void* data);
// The grey of the interface.
LVector GeGetGray();
// The colour of a VIEWCOLOR_ element of the views.
LVector GetViewColor(int32 id);
void SetViewColor(int32 id, const LVector& color);

#endif
