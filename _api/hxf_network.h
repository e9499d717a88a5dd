// Network connections of the host, and mail. Timeouts are in milliseconds (IPTIMEOUT_MAX at
// most); error codes are IPERR_ codes.
#ifndef HXF_NETWORK_H
#define HXF_NETWORK_H

#include "hxf_filename.h"
#include "hxf_string.h"

// A listener or a connection, owned by the host until it is closed.
class IpConnection;

// Listens on port (0: any free port) of address, IPADDR_LOOPBACK unless another interface is
// asked for; connections it accepts read and write with timeout. Null with *error set on failure.
IpConnection* GeIpOpenListener(uint32 address, int32 port, int32 timeout, Bool dontWait,
                               int32* error);
// The next connection to the listener, waiting for it up to the listener's timeout (not at all
// when it was opened with dontWait); null with *error set when none came.
IpConnection* GeIpWaitForIncoming(IpConnection* listener, int32* error);
// Closes a connection or listener; ipc is null afterwards.
void GeIpCloseConnection(IpConnection*& ipc);
// Closes at once, dropping what was not sent; ipc is null afterwards.
void GeIpKillConnection(IpConnection*& ipc);
// Connects to "host:port" ("[address]:port" for IPv6), waiting up to initialTimeout.
IpConnection* GeIpOpenOutgoing(const char* address, int32 initialTimeout, int32 timeout,
                               Bool useIpv6, int32* error);
// Bytes that can be read without waiting.
int64 GeIpBytesInInputBuffer(IpConnection* ipc);
// Reads up to size bytes, waiting for the first up to the timeout; 0 when none came.
int64 GeIpReadBytes(IpConnection* ipc, void* buffer, int64 size);
// Sends size bytes, each within the timeout; answers how many went.
int64 GeIpSendBytes(IpConnection* ipc, const void* buffer, int64 size);
// "address:port" of this end and of the other end.
Bool GeIpGetHostAddr(IpConnection* ipc, char* buffer, int32 size);
Bool GeIpGetRemoteAddr(IpConnection* ipc, char* buffer, int32 size);

// Whether the host can send mail.
Bool SendMailAvailable();
// Sends a mail; false when the host cannot.
Bool SendMail(const String& subject, const String& to, const String& body,
              const Filename& attachment);

#endif
