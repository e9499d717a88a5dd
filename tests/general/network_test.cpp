// Network connections over loopback, every wait bounded; and mail, which this host cannot send.
#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "general_probe_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Short timeouts: no test can hang on a connection.
constexpr int32 kTimeout = 200;

// Thin wrappers that look up the probe's entries by name and pass connections as plain pointers. A
// test closes what it opens, and some check at the end that the host has no connection left open.
class NetworkTest : public GeneralProbeTest {
 protected:
  void* listen(int32 port, int32 timeout, Bool dontWait, int32* error) {
    return call<void*(uint32, int32, int32, Bool, int32*)>("gprobe_ip_listen")(
        IPADDR_LOOPBACK, port, timeout, dontWait, error);
  }
  void* accept(void* listener, int32* error) {
    return call<void*(void*, int32*)>("gprobe_ip_accept")(listener, error);
  }
  void* connect(const std::string& address, int32* error) {
    return call<void*(const char*, int32, int32, int32*)>("gprobe_ip_connect")(
        address.c_str(), kTimeout, kTimeout, error);
  }
  std::string hostAddress(void* c) {
    char address[64] = {};
    EXPECT_TRUE(call<Bool(void*, char*, int32)>("gprobe_ip_host_addr")(c, address, sizeof address));
    return address;
  }
  // The answer is not checked here, unlike in hostAddress; a failed lookup shows up as a text that
  // does not match.
  std::string remoteAddress(void* c) {
    char address[64] = {};
    call<Bool(void*, char*, int32)>("gprobe_ip_remote_addr")(c, address, sizeof address);
    return address;
  }
  // Pointer and length are passed rather than a C string, so zero bytes can be sent.
  int64 send(void* c, const std::string& bytes) {
    return call<int64(void*, const void*, int64)>("gprobe_ip_send")(c, bytes.data(),
                                                                    int64(bytes.size()));
  }
  // Makes room for size bytes and cuts the text to the count that came. A closed end and a timeout
  // both give an empty text.
  std::string read(void* c, int64 size) {
    std::string bytes(size_t(size), '\0');
    int64 n = call<int64(void*, void*, int64)>("gprobe_ip_read")(c, bytes.data(), size);
    bytes.resize(size_t(n));
    return bytes;
  }
  // Expects the probe to hand back null. The pointer comes by value, so the test's own variable
  // still holds the old handle afterwards.
  void close(void* c) { EXPECT_EQ(call<void*(void*)>("gprobe_ip_close")(c), nullptr); }
};

TEST_F(NetworkTest, ListenerConnectionAndBytesBothWaysOverLoopback) {
  // Preset to a value that means nothing here, so IPERR_OK below must have been written by the
  // call.
  int32 error = 99;
  void* listener = listen(0, kTimeout, false, &error);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(error, IPERR_OK);
  std::string address = hostAddress(listener);
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address << ": listeners bind loopback";

  void* outgoing = connect(address, &error);
  ASSERT_NE(outgoing, nullptr) << error;
  void* incoming = accept(listener, &error);
  ASSERT_NE(incoming, nullptr) << error;
  EXPECT_EQ(remoteAddress(outgoing), address);
  // The two ends name each other: what one sees as remote is the other's own address.
  EXPECT_EQ(remoteAddress(incoming), hostAddress(outgoing));

  EXPECT_EQ(send(outgoing, "cam001"), 6);
  // Asks for 64 bytes and gets the 6 that were sent: a read does not wait for its buffer to fill.
  EXPECT_EQ(read(incoming, 64), "cam001");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  EXPECT_EQ(send(incoming, std::string("\0\1\2", 3)), 3);
  auto deadline = Clock::now() + milliseconds(kTimeout);
  // Delivery takes a moment even on loopback, so this polls until the three bytes are there, for
  // 200 ms at most. The two reads then split them as two and one.
  while (call<int64(void*)>("gprobe_ip_available")(outgoing) < 3 && Clock::now() < deadline) {
  }
  EXPECT_EQ(call<int64(void*)>("gprobe_ip_available")(outgoing), 3);
  EXPECT_EQ(read(outgoing, 2), std::string("\0\1", 2)) << "no more than asked";
  EXPECT_EQ(read(outgoing, 2), std::string("\2", 1));

  close(incoming);
  EXPECT_EQ(read(outgoing, 8), "") << "the other end closed";
  close(outgoing);
  close(listener);
  EXPECT_EQ(host.network().open(), 0u);
}

TEST_F(NetworkTest, WaitsEndAtTheirTimeout) {
  int32 error = 0;
  void* listener = listen(0, kTimeout, false, &error);
  ASSERT_NE(listener, nullptr);
  auto start = Clock::now();
  EXPECT_EQ(accept(listener, &error), nullptr);
  EXPECT_EQ(error, IPERR_TIMEOUT);
  auto waited = Clock::now() - start;
  // With a timeout of 200 ms the wait must last at least 180 ms, which allows for a timer that
  // fires slightly early, and less than 3000 ms, which allows for a busy machine.
  EXPECT_GE(waited, milliseconds(kTimeout - 20));
  EXPECT_LT(waited, milliseconds(kTimeout * 15));

  // Nobody accepts this connection, yet it opens, because the system completes it in the
  // listener's queue. The read then has an open but silent other end.
  void* outgoing = connect(hostAddress(listener), &error);
  ASSERT_NE(outgoing, nullptr);
  start = Clock::now();
  EXPECT_EQ(read(outgoing, 4), "") << "nothing was sent";
  EXPECT_LT(Clock::now() - start, milliseconds(kTimeout * 15));
  close(outgoing);
  close(listener);
}

TEST_F(NetworkTest, ListenerOpenedNotToWaitAnswersAtOnce) {
  int32 error = 0;
  // The 10 s timeout is there to be ignored: with dontWait set, accept must answer at once, and
  // with the same IPERR_TIMEOUT as a wait that ran out.
  void* listener = listen(0, 10000, true, &error);
  ASSERT_NE(listener, nullptr);
  auto start = Clock::now();
  EXPECT_EQ(accept(listener, &error), nullptr);
  EXPECT_EQ(error, IPERR_TIMEOUT);
  EXPECT_LT(Clock::now() - start, milliseconds(3000)) << "it waited out its 10 s";
  close(listener);
}

TEST_F(NetworkTest, StoppingEndsAWaitInProgress) {
  int32 error = 0;
  void* listener = listen(0, 10000, false, &error);
  ASSERT_NE(listener, nullptr);
  auto start = Clock::now();
  // The accept runs on its own thread because it blocks for up to 10 s and the stop has to come
  // from outside.
  auto waiting = std::async(std::launch::async, [&] {
    int32 e = 0;
    void* c = accept(listener, &e);
    return std::make_pair(c, e);
  });
  // Gives the thread time to enter its wait. A stop that came first would not end it, since a wait
  // begun after a stop runs as usual.
  std::this_thread::sleep_for(milliseconds(50));
  call<void()>("gprobe_stop_all_threads")();
  // Joins the wait before the listener is closed, so the listener is not taken away from under the
  // accept.
  auto [incoming, waitError] = waiting.get();
  EXPECT_EQ(incoming, nullptr);
  EXPECT_EQ(waitError, IPERR_STOPPED);
  EXPECT_LT(Clock::now() - start, milliseconds(5000)) << "the stop did not end the 10 s wait";
  close(listener);
  void* later = listen(0, kTimeout, false, &error);
  EXPECT_EQ(accept(later, &error), nullptr);
  EXPECT_EQ(error, IPERR_TIMEOUT) << "a wait begun after the stop waits as usual";
  close(later);
}

TEST_F(NetworkTest, FailuresAnswerNullWithTheirError) {
  int32 error = 0;
  void* listener = listen(0, kTimeout, false, &error);
  std::string address = hostAddress(listener);
  // Closing the listener leaves its port without anyone listening, which makes the first case
  // below a refused connection.
  close(listener);
  struct Case {
    std::string address;
    int32 error;
  } cases[] = {
      {address, IPERR_REFUSED},
      {"127.0.0.1", IPERR_ADDRESS},
      {"127.0.0.1:", IPERR_ADDRESS},
      {"127.0.0.1:no-such-service", IPERR_ADDRESS},
  };
  for (const Case& c : cases) {
    // Reset for each case, so an error left by the previous one cannot pass for this one's.
    error = 0;
    EXPECT_EQ(connect(c.address, &error), nullptr) << c.address;
    EXPECT_EQ(error, c.error) << c.address;
  }
  // Port numbers end at 65535, so 70000 is refused as an address. The count below shows that
  // failed opens leave no connection behind.
  EXPECT_EQ(listen(70000, kTimeout, false, &error), nullptr);
  EXPECT_EQ(error, IPERR_ADDRESS);
  EXPECT_EQ(host.network().open(), 0u);
}

TEST_F(NetworkTest, KilledConnectionIsGoneAtBothEnds) {
  int32 error = 0;
  void* listener = listen(0, kTimeout, false, &error);
  void* outgoing = connect(hostAddress(listener), &error);
  void* incoming = accept(listener, &error);
  ASSERT_NE(incoming, nullptr);
  EXPECT_EQ(call<void*(void*)>("gprobe_ip_kill")(incoming), nullptr);
  EXPECT_EQ(read(outgoing, 8), "");
  // The test's variable still holds the old handle after the kill. The host must recognise it as
  // closed and answer 0 bytes.
  EXPECT_EQ(send(incoming, "late"), 0) << "a closed connection sends nothing";
  close(outgoing);
  close(listener);
}

TEST_F(NetworkTest, MailIsNotAvailableAndSendsNothing) {
  EXPECT_FALSE(call<Bool()>("gprobe_mail_available")());
  // Counted before the attempt, so that the check below shows the refused mail left no journal
  // entry.
  size_t before = host.journal().events().size();
  EXPECT_FALSE(call<Bool(const char*, const char*, const char*, const char*)>("gprobe_send_mail")(
      "Render done", "artist@example.com", "cam001 to cam008", "cam001/render0001.tif"));
  EXPECT_EQ(host.journal().events().size(), before);
  EXPECT_EQ(host.network().open(), 0u);
}

}  // namespace
