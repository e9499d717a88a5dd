// A self-drawn area of a dialog: the host reaches it through the dialog's callback, which
// hands it every message meant for the area.
#ifndef HXF_USERAREA_H
#define HXF_USERAREA_H

#include "hxf_container.h"

class GeUserArea {
 public:
  virtual ~GeUserArea() {}
  virtual int32 Message(const BaseContainer& msg, BaseContainer& result) = 0;
};

#endif
