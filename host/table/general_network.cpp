// General group: network connections and mail.
#include <algorithm>
#include <cstring>

#include "../hosting/host.h"
#include "general.h"
#include "general_values.h"
#include "handles.h"

namespace hexaform::general_group {
namespace {

Network& network() { return Host::current().network(); }

HxfIpConnection* answer(Network::Connection* c, int32 error, int32* errorOut) {
  if (errorOut) *errorOut = error;
  return handleOf(c);
}

Bool copyAddress(const std::string& address, char* buffer, int32 size) {
  if (address.empty() || !buffer || size <= 0 || address.size() >= size_t(size)) return false;
  // The extra byte is the closing zero that c_str() guarantees.
  std::memcpy(buffer, address.c_str(), address.size() + 1);
  return true;
}

}  // namespace

HxfIpConnection* IpOpenListener(uint32 address, int32 port, int32 timeout, Bool dontWait,
                                int32* error) {
  int32 e = IPERR_OK;
  Network::Connection* c = network().listen(address, port, timeout, dontWait, e);
  return answer(c, e, error);
}

HxfIpConnection* IpWaitForIncoming(HxfIpConnection* listener, int32* error) {
  int32 e = IPERR_OK;
  Network::Connection* c = network().accept(objectOf(listener), e);
  return answer(c, e, error);
}

void IpCloseConnection(HxfIpConnection* connection) {
  network().close(objectOf(connection), false);
}
void IpKillConnection(HxfIpConnection* connection) { network().close(objectOf(connection), true); }

HxfIpConnection* IpOpenOutgoing(const char* address, int32 initialTimeout, int32 timeout,
                                Bool useIpv6, int32* error) {
  int32 e = IPERR_ADDRESS;
  Network::Connection* c =
      address ? network().connect(address, initialTimeout, timeout, useIpv6, e) : nullptr;
  return answer(c, e, error);
}

int64 IpBytesInInputBuffer(HxfIpConnection* connection) {
  return network().available(objectOf(connection));
}

int64 IpReadBytes(HxfIpConnection* connection, void* buffer, int64 size) {
  return network().read(objectOf(connection), buffer, size);
}

int64 IpSendBytes(HxfIpConnection* connection, const void* buffer, int64 size) {
  return network().send(objectOf(connection), buffer, size);
}

Bool IpGetHostAddr(HxfIpConnection* connection, char* buffer, int32 size) {
  return copyAddress(network().localAddress(objectOf(connection)), buffer, size);
}

Bool IpGetRemoteAddr(HxfIpConnection* connection, char* buffer, int32 size) {
  return copyAddress(network().remoteAddress(objectOf(connection)), buffer, size);
}

// This host has no mail service and sends nothing, anywhere.
Bool SendMailAvailable() { return false; }
Bool SendMail(const HxfStringStore*, const HxfStringStore*, const HxfStringStore*,
              const HxfFilenameStore*) {
  // Agrees with SendMailAvailable, so a plug-in that skips the question still learns that nothing
  // was sent.
  return false;
}

}  // namespace hexaform::general_group
