// The handles the table hands out for the host's own objects: each is the object's address,
// seen by the plug-in as an opaque pointer.
#pragma once

#include "../app/network.h"
#include "../files/encrypted_file.h"
#include "../files/folder_listing.h"
#include "../files/hyper_stream.h"
#include "../gui/dialog.h"
#include "../gui/user_area.h"
#include "hxf_boundary.h"

namespace hexaform {

#define HOST_HANDLE(Handle, Object)                                                             \
  inline Object* objectOf(Handle* h) { return reinterpret_cast<Object*>(h); }                   \
  inline const Object* objectOf(const Handle* h) { return reinterpret_cast<const Object*>(h); } \
  inline Handle* handleOf(Object* o) { return reinterpret_cast<Handle*>(o); }
HOST_HANDLE(HxfBaseFile, ByteFile)
HOST_HANDLE(HxfBrowseFiles, FolderListing)
HOST_HANDLE(HxfBrowseVolumes, VolumeListing)
HOST_HANDLE(HxfHyperFile, HyperStream)
HOST_HANDLE(HxfDialog, gui::Dialog)
HOST_HANDLE(HxfUserArea, gui::UserArea)
HOST_HANDLE(HxfGadget, gui::Gadget)
HOST_HANDLE(HxfIpConnection, Network::Connection)
#undef HOST_HANDLE

}  // namespace hexaform
