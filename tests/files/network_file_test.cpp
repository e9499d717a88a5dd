// Network files: a Filename that sends what is written to it over a connection, or reads what
// the other end sends until it closes its side.
#include "files_fixture.h"
#include "hxf_file.h"
#include "hxf_hyperfile.h"
#include "hxf_network.h"

namespace {

// Short timeouts: no test can hang on a connection.
constexpr int32 kTimeout = 2000;

// Each test gets a fresh pair: outgoing dials the listener and incoming is what the listener
// accepts, so bytes written to one come out of the other. A test closes the sending end before it
// reads the other, because the close is what marks the end of the data.
class NetworkFileTest : public FilesTest {
 protected:
  // Two ends of one loopback connection.
  void SetUp() override {
    int32 error = IPERR_FAILED;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The address to
    // dial is therefore read back from the listener.
    listener = GeIpOpenListener(IPADDR_LOOPBACK, 0, kTimeout, false, &error);
    ASSERT_NE(listener, nullptr) << error;
    char address[64] = {};
    ASSERT_TRUE(GeIpGetHostAddr(listener, address, int32(sizeof address)));
    // Dialling before accepting works on one thread, since the system completes the connection in
    // the listener's queue.
    outgoing = GeIpOpenOutgoing(address, kTimeout, kTimeout, false, &error);
    ASSERT_NE(outgoing, nullptr) << error;
    incoming = GeIpWaitForIncoming(listener, &error);
    ASSERT_NE(incoming, nullptr) << error;
  }
  void TearDown() override {
    // Goes through the addresses of the fields because a close sets the pointer it is given to
    // null. A test that closed outgoing itself left null there, and so did a SetUp that stopped
    // early; both are skipped.
    for (IpConnection** c : {&incoming, &outgoing, &listener})
      if (*c) GeIpCloseConnection(*c);
  }

  // Everything the other end sent until it closed, or until nothing came in time.
  ByteList received(IpConnection* c) {
    // Collects chunks of up to 256 bytes until a read answers 0, which stands for both a closed
    // end and a timeout.
    ByteList out;
    unsigned char chunk[256];
    while (int64 n = GeIpReadBytes(c, chunk, int64(sizeof chunk)))
      out.insert(out.end(), chunk, chunk + n);
    return out;
  }
  // The name has a path on disk as well as a connection, so a test can see that the connection
  // wins and the path is left alone. The connection must still be open when it is set.
  Filename over(IpConnection* c) {
    Filename name(At("not-this-file").GetString());
    name.SetIpConnection(c);
    return name;
  }

  IpConnection* listener = nullptr;
  IpConnection* outgoing = nullptr;
  IpConnection* incoming = nullptr;
};

TEST_F(NetworkFileTest, AFileWrittenToAConnectionArrivesWholeWhenItIsClosed) {
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(over(outgoing), FILEOPEN_WRITE, FILEDIALOG_NONE, BYTEORDER_LITTLE_ENDIAN));
  EXPECT_TRUE(f->WriteLong(0x01020304) && f->WriteString(String("ab")));
  EXPECT_EQ(GeIpBytesInInputBuffer(incoming), 0) << "nothing goes before the file is closed";
  EXPECT_TRUE(f->Close());
  BaseFile::Free(f);
  // Without this close, received would end only by waiting out the timeout.
  GeIpCloseConnection(outgoing);
  // Same bytes as the memory file gets: the long in little endian, then the length 3 with its
  // terminator counted, then the text.
  EXPECT_EQ(received(incoming), (ByteList{4, 3, 2, 1, 3, 0, 0, 0, 'a', 'b', 0}));
  EXPECT_FALSE(fs::exists(dir / "not-this-file")) << "the path is not written";
}

TEST_F(NetworkFileTest, AHyperFileSentOverAConnectionReadsBackAtTheOtherEnd) {
  HyperFile* h = HyperFile::Alloc();
  ASSERT_TRUE(h->Open(7, over(outgoing), FILEOPEN_WRITE, FILEDIALOG_NONE));
  EXPECT_TRUE(h->WriteString(String("over the wire")) && h->WriteLong(-5));
  // The close is what sends the data, so it has to come before the connection itself is closed.
  EXPECT_TRUE(h->Close());
  // The reading side takes what comes until this end closes, so the connection must be closed
  // before the open below. Both opens give the same identifier, 7.
  GeIpCloseConnection(outgoing);
  ASSERT_TRUE(h->Open(7, over(incoming), FILEOPEN_READ, FILEDIALOG_NONE));
  String s;
  int32 v = 0;
  EXPECT_TRUE(h->ReadString(&s) && h->ReadLong(&v));
  EXPECT_EQ(Text(s), "over the wire");
  EXPECT_EQ(v, -5);
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);
}

TEST_F(NetworkFileTest, AReadEndsWhereTheOtherEndStoppedSending) {
  const unsigned char sent[] = {9, 0, 0, 0, 1, 2};
  ASSERT_EQ(GeIpSendBytes(outgoing, sent, int64(sizeof sent)), int64(sizeof sent));
  GeIpCloseConnection(outgoing);
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(over(incoming), FILEOPEN_READ, FILEDIALOG_NONE, BYTEORDER_LITTLE_ENDIAN));
  // The length is the count of bytes that arrived, 6, although no size was sent ahead of them.
  EXPECT_EQ(f->GetLength(), int64(sizeof sent));
  int32 v = 0;
  EXPECT_TRUE(f->ReadLong(&v));
  EXPECT_EQ(v, 9);
  unsigned char rest[4] = {};
  // ReadLong used four of the six bytes (9, 0, 0, 0 is 9 in little endian). Asked for four more,
  // TryReadBytes answers the 2 that are left instead of failing.
  EXPECT_EQ(f->TryReadBytes(rest, 4), 2);
  BaseFile::Free(f);
}

TEST_F(NetworkFileTest, TheNameKnowsItsConnectionOnlyWhileItIsOpen) {
  Filename name = over(outgoing);
  EXPECT_EQ(name.GetIpConnection(), outgoing);
  Filename copy(name);
  EXPECT_EQ(copy.GetIpConnection(), outgoing);
  EXPECT_EQ(Text(copy), Text(At("not-this-file"))) << "the path stays as it was";
  BaseFile* f = BaseFile::Alloc();
  // A connection has no stored content to go back to or add to, so these two modes are refused
  // while the connection is still open.
  for (int32 mode : {FILEOPEN_READWRITE, FILEOPEN_APPEND})
    EXPECT_FALSE(f->Open(name, mode, FILEDIALOG_NONE))
        << "a connection is read or written, mode " << mode;

  GeIpCloseConnection(outgoing);
  // Whatever connection is opened next, the closed one's names lead nowhere.
  int32 error = 0;
  char address[64] = {};
  ASSERT_TRUE(GeIpGetHostAddr(listener, address, int32(sizeof address)));
  // The new connection may land at the memory address the closed one had. A name that compared
  // bare pointers would then lead to the wrong connection.
  outgoing = GeIpOpenOutgoing(address, kTimeout, kTimeout, false, &error);
  ASSERT_NE(outgoing, nullptr) << error;
  EXPECT_EQ(name.GetIpConnection(), nullptr);
  EXPECT_EQ(copy.GetIpConnection(), nullptr);
  // A name whose connection has closed fails to open. It does not fall back to writing its path,
  // which would put the data on disk unnoticed.
  EXPECT_FALSE(f->Open(name, FILEOPEN_WRITE, FILEDIALOG_NONE));
  EXPECT_EQ(f->GetError(), FILEERROR_OPEN);

  Filename late(At("late").GetString());
  late.SetIpConnection(reinterpret_cast<IpConnection*>(&error));  // no connection of the host
  EXPECT_EQ(late.GetIpConnection(), nullptr);
  late.SetIpConnection(incoming);
  // Setting null takes the connection off the name again, so the open below writes the file on
  // disk.
  late.SetIpConnection(nullptr);
  EXPECT_EQ(late.GetIpConnection(), nullptr);
  ASSERT_TRUE(f->Open(late, FILEOPEN_WRITE, FILEDIALOG_NONE)) << "back to its path";
  EXPECT_TRUE(f->WriteLong(1) && f->Close());
  EXPECT_EQ(ReadFile("late").size(), 4u);
  BaseFile::Free(f);
}

}  // namespace
