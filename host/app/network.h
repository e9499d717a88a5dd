// Network listeners and connections that plug-ins open: real TCP sockets, every wait bounded
// by its timeout and given up at once when the host stops them.
//
// A listener binds the loopback interface unless the caller asks for another address, so
// nothing a plug-in opens is reachable from outside by default.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace hexaform {

class Network {
 public:
  // What a listener or connection is known by: never read through, only handed back.
  struct Connection;

  Network() = default;
  Network(const Network&) = delete;
  ~Network();

  // Each answers null with `error` set (an IPERR_ code) when it fails.
  Connection* listen(uint32_t address, int32_t port, int32_t timeoutMs, bool dontWait,
                     int32_t& error);
  Connection* accept(Connection* listener, int32_t& error);
  Connection* connect(const std::string& address, int32_t initialTimeoutMs, int32_t timeoutMs,
                      bool ipv6, int32_t& error);
  // Closes; `abort` drops what was not sent yet.
  void close(Connection* c, bool abort);

  int64_t available(Connection* c);
  int64_t read(Connection* c, void* buffer, int64_t size);
  int64_t send(Connection* c, const void* buffer, int64_t size);
  // "address:port" of this end or the other; empty for an unknown connection.
  std::string localAddress(Connection* c);
  std::string remoteAddress(Connection* c);

  struct Socket;
  // A watch on a connection (empty for an unknown one). It ends when the connection is
  // closed, so that a later connection given the same handle is never taken for it.
  std::weak_ptr<Socket> watch(Connection* c) const;
  bool stillOpen(Connection* c, const std::weak_ptr<Socket>& watched) const;

  // Makes every wait in progress give up (new waits are not affected).
  void stopWaits();
  size_t open() const;

 private:
  std::shared_ptr<Socket> find(Connection* c) const;
  Connection* keep(std::shared_ptr<Socket> s);
  // Waits for events on the socket, up to timeoutMs; false on timeout or stop, with error set.
  bool wait(const Socket& s, short events, int32_t timeoutMs, int32_t& error) const;

  mutable std::mutex mutex_;
  std::map<Connection*, std::shared_ptr<Socket>> sockets_;
  std::atomic<uint64_t> stops_{0};
};

}  // namespace hexaform
