/*
 * Opens TCP listeners and connections and moves bytes over them, with handles that stand for
 * sockets in a locked map. The sockets are non-blocking. A call that has to wait polls in short
 * slices until the socket is ready, the time is up or a stop is counted. Calls on a handle first
 * take a shared reference from the map, so the descriptor stays open until they are done, even
 * when the handle is closed meanwhile.
 */
#include "network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "hxf_service_codes.h"

namespace hexaform {

// Owns the descriptor and closes it when the last shared reference goes. The system therefore
// cannot give the same number to a new socket while a call still polls it.
struct Network::Socket {
  explicit Socket(int f, int32_t t) : fd(f), timeoutMs(t) {}
  ~Socket() { ::close(fd); }
  int fd;
  int32_t timeoutMs;
  bool dontWait = false;
};

namespace {

using Clock = std::chrono::steady_clock;
// Waits are cut into slices so that a stop is seen soon.
constexpr int kSliceMs = 20;

// A negative time becomes 0, which makes wait test the socket once; a time above IPTIMEOUT_MAX is
// cut to it.
int32_t boundedTimeout(int32_t ms) { return std::clamp<int32_t>(ms, 0, IPTIMEOUT_MAX); }

int openSocket(int family) {
  return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

in_addr_t listenAddress(uint32_t address) {
  if (address == IPADDR_LOOPBACK) return htonl(INADDR_LOOPBACK);
  if (address == IPADDR_ANY) return htonl(INADDR_ANY);
  // Any other address is taken in host byte order: 0x0A000001 stands for 10.0.0.1.
  return htonl(address);
}

std::string addressText(const sockaddr_storage& a) {
  char host[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
  }
  if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(v6.sin6_port));
  }
  return {};
}

// "host:port" or "[host]:port" into its parts; false when there is no port.
bool splitAddress(const std::string& address, std::string& host, std::string& port) {
  // The last colon parts host and port, so "[::1]:80" gives "[::1]" and "80"; the brackets are
  // taken off below because getaddrinfo wants the bare address.
  size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon + 1 == address.size()) return false;
  host = address.substr(0, colon);
  port = address.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return !host.empty();
}

}  // namespace

Network::~Network() {
  stopWaits();
  std::lock_guard lock(mutex_);
  sockets_.clear();
}

std::shared_ptr<Network::Socket> Network::find(Connection* c) const {
  std::lock_guard lock(mutex_);
  auto it = sockets_.find(c);
  return it == sockets_.end() ? nullptr : it->second;
}

Network::Connection* Network::keep(std::shared_ptr<Socket> s) {
  // The handle is the socket object's address, read before s is moved from. It is unique while the
  // object lives and may come up again later, which is why watch exists.
  auto* handle = reinterpret_cast<Connection*>(s.get());
  std::lock_guard lock(mutex_);
  sockets_[handle] = std::move(s);
  return handle;
}

bool Network::wait(const Socket& s, short events, int32_t timeoutMs, int32_t& error) const {
  // Only a change from this starting count ends the wait, so stops made earlier do not touch it.
  const uint64_t stops = stops_.load();
  const auto end = Clock::now() + std::chrono::milliseconds(boundedTimeout(timeoutMs));
  for (;;) {
    if (stops_.load() != stops) {
      error = IPERR_STOPPED;
      return false;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    pollfd p{s.fd, events, 0};
    // With 50 ms left the polls last at most 20, 20 and about 10 ms, with the stop count looked at
    // before each.
    int n = ::poll(&p, 1, int(std::clamp<int64_t>(left, 0, kSliceMs)));
    // poll also reports errors and hang-ups that were not asked for. They count as ready, and the
    // socket call that follows meets the fault.
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) {
      error = IPERR_FAILED;
      return false;
    }
    // left was measured before the poll, so even a timeout of 0 has had one look at the socket.
    if (left <= 0) {
      error = IPERR_TIMEOUT;
      return false;
    }
  }
}

Network::Connection* Network::listen(uint32_t address, int32_t port, int32_t timeoutMs,
                                     bool dontWait, int32_t& error) {
  if (port < 0 || port > 65535) {
    error = IPERR_ADDRESS;
    return nullptr;
  }
  int fd = openSocket(AF_INET);
  if (fd < 0) {
    error = IPERR_FAILED;
    return nullptr;
  }
  // From here s owns the descriptor, and every early return closes it.
  auto s = std::make_shared<Socket>(fd, boundedTimeout(timeoutMs));
  s->dontWait = dontWait;
  int yes = 1;
  // Without this, a port could stay refused for a while after a restart, as old connections on it
  // linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // Port 0 passes the check above and lets the system pick a free port, which localAddress then
  // tells.
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = listenAddress(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
    error = IPERR_ADDRESS;
    return nullptr;
  }
  error = IPERR_OK;
  return keep(std::move(s));
}

Network::Connection* Network::accept(Connection* listener, int32_t& error) {
  auto l = find(listener);
  if (!l) {
    error = IPERR_FAILED;
    return nullptr;
  }
  // A listener that does not wait polls once and answers IPERR_TIMEOUT when no caller is there.
  if (!wait(*l, POLLIN, l->dontWait ? 0 : l->timeoutMs, error)) return nullptr;
  int fd = ::accept4(l->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    // The caller may have gone between the poll and this call; that counts as a timeout, not a
    // failure.
    error = (errno == EAGAIN || errno == EWOULDBLOCK) ? IPERR_TIMEOUT : IPERR_FAILED;
    return nullptr;
  }
  error = IPERR_OK;
  return keep(std::make_shared<Socket>(fd, l->timeoutMs));
}

Network::Connection* Network::connect(const std::string& address, int32_t initialTimeoutMs,
                                      int32_t timeoutMs, bool ipv6, int32_t& error) {
  std::string host, port;
  addrinfo hints{};
  hints.ai_family = ipv6 ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (!splitAddress(address, host, port) ||
      getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) {
    error = IPERR_ADDRESS;
    return nullptr;
  }
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
  int fd = openSocket(found->ai_family);
  if (fd < 0) {
    error = IPERR_FAILED;
    return nullptr;
  }
  auto s = std::make_shared<Socket>(fd, boundedTimeout(timeoutMs));
  if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      error = IPERR_REFUSED;
      return nullptr;
    }
    // A non-blocking connect turns writable when it ends, well or badly; SO_ERROR below tells
    // which.
    if (!wait(*s, POLLOUT, initialTimeoutMs, error)) return nullptr;
    int fault = 0;
    socklen_t size = sizeof fault;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &fault, &size);
    if (fault != 0) {
      error = IPERR_REFUSED;
      return nullptr;
    }
  }
  error = IPERR_OK;
  return keep(std::move(s));
}

void Network::close(Connection* c, bool abort) {
  // Declared outside the block so that the map's reference is dropped after the lock is released
  // and the linger option is set.
  std::shared_ptr<Socket> s;
  {
    std::lock_guard lock(mutex_);
    auto it = sockets_.find(c);
    if (it == sockets_.end()) return;
    s = std::move(it->second);
    sockets_.erase(it);
  }
  if (abort) {
    // Linger on with 0 seconds makes the closing of the descriptor reset the connection and
    // discard unsent bytes.
    linger drop{1, 0};
    setsockopt(s->fd, SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
  }
}

int64_t Network::available(Connection* c) {
  auto s = find(c);
  int n = 0;
  if (!s || ioctl(s->fd, FIONREAD, &n) != 0) return 0;
  return n;
}

int64_t Network::read(Connection* c, void* buffer, int64_t size) {
  auto s = find(c);
  int32_t error = IPERR_OK;
  // A 0 stands alike for bad arguments, a timeout, a stop, a failure and an end closed by the
  // peer; the error code stays in here.
  if (!s || !buffer || size <= 0 || !wait(*s, POLLIN, s->timeoutMs, error)) return 0;
  ssize_t n = ::recv(s->fd, buffer, size_t(size), MSG_DONTWAIT);
  return n > 0 ? n : 0;
}

int64_t Network::send(Connection* c, const void* buffer, int64_t size) {
  auto s = find(c);
  if (!s || !buffer || size <= 0) return 0;
  const char* bytes = static_cast<const char*>(buffer);
  int64_t sent = 0;
  int32_t error = IPERR_OK;
  // The timeout holds for each wait, not for the whole send: at 1000 ms, a peer that makes room
  // every 900 ms keeps the loop going. The result can be less than size.
  while (sent < size && wait(*s, POLLOUT, s->timeoutMs, error)) {
    // MSG_NOSIGNAL turns a broken connection into an error; otherwise SIGPIPE would by default end
    // the process.
    ssize_t n = ::send(s->fd, bytes + sent, size_t(size - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    if (n > 0) sent += n;
  }
  return sent;
}

std::string Network::localAddress(Connection* c) {
  auto s = find(c);
  sockaddr_storage a{};
  socklen_t size = sizeof a;
  if (!s || getsockname(s->fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) return {};
  return addressText(a);
}

std::string Network::remoteAddress(Connection* c) {
  auto s = find(c);
  sockaddr_storage a{};
  socklen_t size = sizeof a;
  if (!s || getpeername(s->fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) return {};
  return addressText(a);
}

void Network::stopWaits() { stops_.fetch_add(1); }

std::weak_ptr<Network::Socket> Network::watch(Connection* c) const { return find(c); }

bool Network::stillOpen(Connection* c, const std::weak_ptr<Socket>& watched) const {
  auto s = watched.lock();
  // The lock fails once the socket is gone. The lookup is needed too, as a call in progress can
  // keep a closed socket alive.
  return s && find(c) == s;
}

size_t Network::open() const {
  std::lock_guard lock(mutex_);
  return sockets_.size();
}

}  // namespace hexaform
