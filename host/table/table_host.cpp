#include "table_host.h"

#include "bitmap_button.h"
#include "description.h"
#include "groups.h"
#include "node_streams.h"

namespace hexaform {

TableHost::TableHost() : Host(makeTable(HOST_API_LEVEL)) {
  registry().add(LIBRARY_DESCRIPTION, REGISTRYTYPE_LIBRARY, descriptionLibrary());
  registry().add(CUSTOMGUI_BITMAPBUTTON, REGISTRYTYPE_LIBRARY, bitmapButtonLibrary());
  setLinkLookup(&resolveNodeLink);
}

int TableHost::apiLevel() { return HOST_API_LEVEL; }

}  // namespace hexaform
