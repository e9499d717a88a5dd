// What a dialog and a user area do alike with the host's messages.
#ifndef HXF_MESSAGE_ROUTING_H
#define HXF_MESSAGE_ROUTING_H

#include "hxf_container.h"

// Routes the timer and the core messages to the receiver's Timer and CoreMessage. True when msg
// was one of them, with the answer to the host in `answer`.
template <class Receiver>
Bool RouteTimerAndCoreMessages(Receiver& receiver, const BaseContainer& msg, int32& answer) {
  switch (msg.GetId()) {
    case DLGMSG_TIMER:
      receiver.Timer(msg);
      answer = 1;
      return true;
    case DLGMSG_CORE:
    case DLGMSG_SYNC:
      answer = receiver.CoreMessage(msg.GetLong(DLGMSG_CORE_ID), msg);
      return true;
    default:
      return false;
  }
}

#endif
