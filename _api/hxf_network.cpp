/*
 * Forwards network and mail calls to the host's general table, and a Filename's connection to its
 * filename table. An IpConnection is the host's object under another type, converted on the way in
 * and out, and results and error codes pass through unchanged. Listeners yield connections through
 * GeIpWaitForIncoming; these are read, written and closed just like those from GeIpOpenOutgoing.
 */
#include "hxf_network.h"

#include "hxf_os.h"

namespace {
HxfIpConnection* ConnectionOf(IpConnection* ipc) { return reinterpret_cast<HxfIpConnection*>(ipc); }
// A plain cast keeps null as null, so a failed open reaches the caller as a null pointer.
IpConnection* HandleOf(HxfIpConnection* c) { return reinterpret_cast<IpConnection*>(c); }
}  // namespace

IpConnection* GeIpOpenListener(uint32 address, int32 port, int32 timeout, Bool dontWait,
                               int32* error) {
  return HandleOf(t_HXFOS->general->IpOpenListener(address, port, timeout, dontWait, error));
}

IpConnection* GeIpWaitForIncoming(IpConnection* listener, int32* error) {
  return HandleOf(t_HXFOS->general->IpWaitForIncoming(ConnectionOf(listener), error));
}

void GeIpCloseConnection(IpConnection*& ipc) {
  t_HXFOS->general->IpCloseConnection(ConnectionOf(ipc));
  // Empties just the variable passed in; another copy of the pointer must not be used again.
  ipc = nullptr;
}

void GeIpKillConnection(IpConnection*& ipc) {
  t_HXFOS->general->IpKillConnection(ConnectionOf(ipc));
  ipc = nullptr;
}

IpConnection* GeIpOpenOutgoing(const char* address, int32 initialTimeout, int32 timeout,
                               Bool useIpv6, int32* error) {
  return HandleOf(
      t_HXFOS->general->IpOpenOutgoing(address, initialTimeout, timeout, useIpv6, error));
}

int64 GeIpBytesInInputBuffer(IpConnection* ipc) {
  return t_HXFOS->general->IpBytesInInputBuffer(ConnectionOf(ipc));
}

int64 GeIpReadBytes(IpConnection* ipc, void* buffer, int64 size) {
  // One host call without a loop: a caller that needs 100 bytes and gets 60 has to ask again for
  // the other 40.
  return t_HXFOS->general->IpReadBytes(ConnectionOf(ipc), buffer, size);
}

int64 GeIpSendBytes(IpConnection* ipc, const void* buffer, int64 size) {
  return t_HXFOS->general->IpSendBytes(ConnectionOf(ipc), buffer, size);
}

Bool GeIpGetHostAddr(IpConnection* ipc, char* buffer, int32 size) {
  return t_HXFOS->general->IpGetHostAddr(ConnectionOf(ipc), buffer, size);
}

Bool GeIpGetRemoteAddr(IpConnection* ipc, char* buffer, int32 size) {
  return t_HXFOS->general->IpGetRemoteAddr(ConnectionOf(ipc), buffer, size);
}

Bool SendMailAvailable() { return t_HXFOS->general->SendMailAvailable(); }

Bool SendMail(const String& subject, const String& to, const String& body,
              const Filename& attachment) {
  return t_HXFOS->general->SendMail(subject.Store(), to.Store(), body.Store(), attachment.Store());
}

void Filename::SetIpConnection(IpConnection* ipc) {
  t_HXFOS->filename->SetIpConnection(Store(), ConnectionOf(ipc));
}
IpConnection* Filename::GetIpConnection() const {
  // Undoes the cast made in SetIpConnection, so the result can go straight to the GeIp functions.
  return HandleOf(t_HXFOS->filename->GetIpConnection(Store()));
}
