// HyperFile: every kind of value back as written, chunks that can be skipped, damaged streams
// refused without a crash, and material channels carried whole.
#include "files_fixture.h"
#include "hxf_channel.h"
#include "hxf_hyperfile.h"
#include "hxf_memory.h"

namespace {

// The mark given when a stream is opened. Writer and reader must pass the same one;
// AStreamOfAnotherKindIsRefusedAtOpen reads with kIdent + 1 and is turned away.
constexpr int32 kIdent = 0x48584631;

using HyperFileTest = FilesTest;

// The caller gets the object even when opening failed, since EXPECT records the failure and goes
// on, and has to release it with HyperFile::Free.
HyperFile* Opened(const Filename& name, FILEOPEN mode, int32 ident = kIdent) {
  HyperFile* h = HyperFile::Alloc();
  EXPECT_TRUE(h->Open(ident, name, mode, FILEDIALOG_NONE)) << h->GetError();
  return h;
}

// A stream of every kind of value, a chunk around some.
void WriteEverything(const Filename& name) {
  // The order of the writes is the contract with Everything::ReadFrom, which reads the same kinds
  // in the same order. A value added here needs its read at the same place there.
  HyperFile* h = Opened(name, FILEOPEN_WRITE);
  BaseContainer inner(7);
  inner.SetString(1, String("inside"));
  BaseContainer c(42);
  c.SetLong(1, -5);
  c.SetReal(2, 0.25);
  c.SetString(3, String("text"));
  c.SetFilename(4, Filename("a/b"));
  c.SetTime(5, BaseTime(3, 4));
  c.SetContainer(6, inner);
  const int32 numbers[] = {1, -2, 3};
  // The numbers need the full width or the sign of their kind: 200 does not fit a signed char,
  // 60000 is above the 32767 of a signed 16-bit word, 4000000000 is above the 2147483647 of a
  // signed 32-bit one, and -5000000000 needs 64 bits. A read through the wrong type would change
  // them.
  EXPECT_TRUE(h->WriteChar('x') && h->WriteUChar(200) && h->WriteWord(-300) &&
              h->WriteUWord(60000) && h->WriteLong(-70000) && h->WriteULong(4000000000u) &&
              h->WriteLLong(-5000000000) && h->WriteLULong(~uint64(0)) && h->WriteSReal(1.5f) &&
              h->WriteLReal(-0.1) && h->WriteBool(true));
  EXPECT_TRUE(h->WriteChunkStart(11, 1));
  EXPECT_TRUE(h->WriteTime(BaseTime(1, 3)) && h->WriteSVector(SVector{1, 2, 3}) &&
              h->WriteLVector(LVector{4, 5, 6}) &&
              h->WriteSMatrix(SMatrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}) &&
              h->WriteLMatrix(LMatrix{}) && h->WriteString(String("H\xC3\xA9llo")) &&
              h->WriteFilename(Filename("x/y.z")));
  EXPECT_TRUE(h->WriteChunkEnd());
  // The block begins with a zero byte, so its length is passed and cannot be found as that of a C
  // string. Stride 0 in WriteArray means that the elements lie directly one after another.
  EXPECT_TRUE(h->WriteContainer(c) && h->WriteGeData(GeData(int32(9))) &&
              h->WriteMemory("\0\1\2", 3) && h->WriteArray(numbers, HYPERFILEVALUE_LONG, 0, 3));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);
}

// What WriteEverything wrote, as read back.
struct Everything {
  char c = 0;
  UChar uc = 0;
  int16_t w = 0;
  uint16_t uw = 0;
  int32 l = 0;
  uint32 ul = 0;
  int64 ll = 0;
  uint64 ull = 0;
  float s = 0;
  double d = 0;
  Bool b = false;
  int32 id = 0, level = 0;
  BaseTime t;
  SVector sv;
  LVector lv;
  SMatrix sm;
  LMatrix lm;
  String text;
  Filename path;
  BaseContainer bc;
  GeData data;
  // ReadMemory allocates the block and hands it over; the destructor releases it. Each Everything
  // should therefore read one stream, because a second read would overwrite the pointer.
  void* block = nullptr;
  int64 size = 0;
  // There is room for one more number than the stream holds, so count has to come from the file: 3
  // and not 4.
  int32 numbers[4] = {};
  int32 count = 0;

  ~Everything() { GeFree(block); }

  // Reads the stream of WriteEverything; true when every read succeeded.
  bool ReadFrom(const Filename& name) {
    // The chain stops at the first read that fails, which leaves the later members at their start
    // values. There is no early return, so the file object is released on both outcomes.
    HyperFile* h = HyperFile::Alloc();
    bool ok = h->Open(kIdent, name, FILEOPEN_READ, FILEDIALOG_NONE) && h->ReadChar(&c) &&
              h->ReadUChar(&uc) && h->ReadWord(&w) && h->ReadUWord(&uw) && h->ReadLong(&l) &&
              h->ReadULong(&ul) && h->ReadLLong(&ll) && h->ReadLULong(&ull) && h->ReadSReal(&s) &&
              h->ReadLReal(&d) && h->ReadBool(&b) && h->ReadChunkStart(&id, &level) &&
              h->ReadTime(&t) && h->ReadSVector(&sv) && h->ReadLVector(&lv) &&
              h->ReadSMatrix(&sm) && h->ReadLMatrix(&lm) && h->ReadString(&text) &&
              h->ReadFilename(&path) && h->ReadChunkEnd() && h->ReadContainer(&bc) &&
              h->ReadGeData(&data) && h->ReadMemory(&block, &size) &&
              h->ReadArray(numbers, HYPERFILEVALUE_LONG, 0, 4, &count) &&
              h->GetError() == FILEERROR_NONE && h->Close();
    HyperFile::Free(h);
    return ok;
  }
};

TEST_F(HyperFileTest, EveryKindReadsBackAsWritten) {
  WriteEverything(At("all.hf"));
  HyperFile* h = Opened(At("all.hf"), FILEOPEN_READ);
  EXPECT_EQ(h->GetFileVersion(), 1);
  HyperFile::Free(h);

  Everything e;
  // A default LMatrix already has 1 here, and a default one was written. Spoiling it first proves
  // that the 1 checked below was read from the file.
  e.lm.v1.x = 99;
  ASSERT_TRUE(e.ReadFrom(At("all.hf")));
  EXPECT_EQ(e.c, 'x');
  EXPECT_EQ(e.uc, 200);
  EXPECT_EQ(e.w, -300);
  EXPECT_EQ(e.uw, 60000);
  EXPECT_EQ(e.l, -70000);
  EXPECT_EQ(e.ul, 4000000000u);
  EXPECT_EQ(e.ll, -5000000000);
  EXPECT_EQ(e.ull, ~uint64(0));
  EXPECT_EQ(e.s, 1.5f);
  // An exact comparison is right although -0.1 has no exact binary form: the same bits must come
  // back.
  EXPECT_EQ(e.d, -0.1);
  EXPECT_TRUE(e.b);
  EXPECT_EQ(e.id, 11);
  EXPECT_EQ(e.level, 1);
  EXPECT_EQ(e.t.numerator, 1);
  EXPECT_EQ(e.t.denominator, 3);
  EXPECT_EQ(e.sv.y, 2);
  EXPECT_EQ(e.lv.z, 6);
  // The last of the four triples written, {10, 11, 12}, lands in v3.
  EXPECT_EQ(e.sm.v3.x, 10);
  EXPECT_EQ(e.lm.v1.x, 1);
  EXPECT_EQ(Text(e.text), "H\xC3\xA9llo");
  EXPECT_EQ(Text(e.path), "x/y.z");
  EXPECT_EQ(e.bc.GetId(), 42);
  EXPECT_EQ(e.bc.GetLong(1), -5);
  EXPECT_EQ(e.bc.GetReal(2), 0.25);
  EXPECT_EQ(Text(e.bc.GetString(3)), "text");
  EXPECT_EQ(Text(e.bc.GetFilename(4)), "a/b");
  EXPECT_EQ(e.bc.GetTime(5).denominator, 4);
  EXPECT_EQ(Text(e.bc.GetContainer(6).GetString(1)), "inside");
  EXPECT_EQ(e.data.GetLong(), 9);
  // This has to stop the test on failure, as the next line reads the third byte of the block.
  ASSERT_EQ(e.size, 3);
  EXPECT_EQ(static_cast<unsigned char*>(e.block)[2], 2);
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(e.numbers[1], -2);
}

TEST_F(HyperFileTest, ChunksAreSkippedWholeAndValuesByTheirHeader) {
  HyperFile* h = Opened(At("chunks.hf"), FILEOPEN_WRITE);
  // The layout is chunk 1 holding a long, chunk 2 with "nested" and a real, then "after" and 5
  // outside. The real behind the inner chunk is there to catch a skip that ends too early.
  EXPECT_TRUE(h->WriteChunkStart(1, 0) && h->WriteLong(1) && h->WriteChunkStart(2, 0) &&
              h->WriteString(String("nested")) && h->WriteChunkEnd() && h->WriteLReal(2) &&
              h->WriteChunkEnd() && h->WriteString(String("after")) && h->WriteLong(5));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);

  h = Opened(At("chunks.hf"), FILEOPEN_READ);
  int32 id = 0;
  EXPECT_TRUE(h->ReadChunkStart(&id, nullptr));
  // The skip has to count nested chunks. If it stopped at the first end mark, that of chunk 2, the
  // next header would be the real and not the string.
  EXPECT_TRUE(h->SkipToEndChunk());
  HYPERFILEVALUE kind = HYPERFILEVALUE_NONE;
  // This takes the header off the stream, so what remains is the body. SkipValue needs the kind
  // just read to know how to pass over it.
  EXPECT_TRUE(h->ReadValueHeader(&kind));
  EXPECT_EQ(kind, HYPERFILEVALUE_STRING);
  EXPECT_TRUE(h->SkipValue(kind));
  int32 five = 0;
  EXPECT_TRUE(h->ReadLong(&five));
  EXPECT_EQ(five, 5);
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, AValueOfAnotherKindIsAnError) {
  HyperFile* h = Opened(At("kind.hf"), FILEOPEN_WRITE);
  EXPECT_TRUE(h->WriteLong(1) && h->WriteLong(2));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);
  h = Opened(At("kind.hf"), FILEOPEN_READ);
  double d = 0;
  // The stream holds a long here. The kind stored with each value is compared with the kind asked
  // for, and nothing is converted.
  EXPECT_FALSE(h->ReadLReal(&d));
  EXPECT_EQ(h->GetError(), FILEERROR_WRONG_VALUE);
  int32 v = 0;
  EXPECT_FALSE(h->ReadLong(&v));  // a stream that failed stays failed
  // Close reports the earlier failure as well, so a caller may run many reads and look at the
  // result once at the end.
  EXPECT_FALSE(h->Close());
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, UnbalancedChunksAreErrors) {
  HyperFile* h = Opened(At("open.hf"), FILEOPEN_WRITE);
  // An end without a start fails at once, while a start without an end can be noticed no earlier
  // than Close, as below.
  EXPECT_FALSE(h->WriteChunkEnd());
  EXPECT_EQ(h->GetError(), FILEERROR_CHUNK_NUMBER);
  HyperFile::Free(h);
  h = Opened(At("open.hf"), FILEOPEN_WRITE);
  EXPECT_TRUE(h->WriteChunkStart(1, 0));
  EXPECT_FALSE(h->Close());
  // The error can still be asked for after Close; it is gone with Free.
  EXPECT_EQ(h->GetError(), FILEERROR_CHUNK_NUMBER);
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, AStreamOfAnotherKindIsRefusedAtOpen) {
  WriteEverything(At("all.hf"));
  // The text is longer than the 12 bytes of a header, so it is refused for what it contains. The
  // empty file covers the case of a header that is not there.
  WriteFile("text", "just some text that is long enough");
  WriteFile("empty", "");
  struct Case {
    const char* name;
    int32 ident;
  };
  for (const Case& c : {Case{"all.hf", kIdent + 1}, Case{"text", kIdent}, Case{"empty", kIdent}}) {
    SCOPED_TRACE(c.name);
    HyperFile* h = HyperFile::Alloc();
    EXPECT_FALSE(h->Open(c.ident, At(c.name), FILEOPEN_READ, FILEDIALOG_NONE));
    EXPECT_EQ(h->GetError(), FILEERROR_WRONG_VALUE);
    HyperFile::Free(h);
  }
}

TEST_F(HyperFileTest, ADamagedStreamFailsWithoutACrash) {
  WriteEverything(At("all.hf"));
  const ByteList whole = ReadFile("all.hf");
  // Cut short anywhere: never all of it.
  for (size_t n = 0; n < whole.size(); ++n) {
    // The loop runs from 0 bytes to one short of the whole, so even a stream lacking just its last
    // byte has to fail.
    WriteFile("cut.hf", ByteList(whole.begin(), whole.begin() + long(n)));
    Everything e;
    EXPECT_FALSE(e.ReadFrom(At("cut.hf"))) << "cut at " << n;
  }
  // Any byte set to values that break kinds, lengths and counts: read as far as it goes,
  // and a damaged header is never taken for the stream.
  for (size_t at = 0; at < whole.size(); ++at) {
    for (unsigned char value : {0x00, 0x7F, 0xFF}) {
      ByteList damaged = whole;
      // A byte that already has this value would leave the stream whole. It would read well, and
      // for a header byte the check below would then fail wrongly.
      if (damaged[at] == value) continue;
      damaged[at] = value;
      WriteFile("damaged.hf", damaged);
      Everything e;
      // Behind the header both outcomes are allowed: a changed byte inside a number gives another
      // number that reads well, while one in a kind or a length fails. There the test asks that
      // reading ends without a crash.
      bool read = e.ReadFrom(At("damaged.hf"));
      if (at < 12) {
        EXPECT_FALSE(read) << "header byte " << at;
      }
    }
  }
}

TEST_F(HyperFileTest, ADamagedContainerIsRefusedAndLeavesTheTargetAlone) {
  HyperFile* h = Opened(At("c.hf"), FILEOPEN_WRITE);
  BaseContainer c(3);
  c.SetString(1, String("abc"));
  EXPECT_TRUE(h->WriteContainer(c));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);
  ByteList bytes = ReadFile("c.hf");
  // Header (12), kind (1), length (8), id (4), count (4), key (4), variant type: make the
  // entry's type unknown, then make its text length run past the container.
  const size_t type = 12 + 1 + 8 + 4 + 4 + 4;
  // The sum puts the type at byte 33. It takes four bytes, so the text length starts at 37, and
  // the second damage hits its fourth byte, byte 40. The value 0x40 there makes the length far
  // greater than the three letters of "abc".
  for (auto damage : {std::pair<size_t, unsigned char>{type, 0x77},
                      std::pair<size_t, unsigned char>{type + 4 + 3, 0x40}}) {
    ByteList damaged = bytes;
    damaged[damage.first] = damage.second;
    WriteFile("bad.hf", damaged);
    h = Opened(At("bad.hf"), FILEOPEN_READ);
    // The target has an id and an entry of its own, and both must outlive the refused read. The
    // second damage is found after the id and the count have been read, so nothing may reach the
    // target before the whole container is decoded.
    BaseContainer target(9);
    target.SetLong(5, 5);
    EXPECT_FALSE(h->ReadContainer(&target));
    EXPECT_EQ(h->GetError(), FILEERROR_WRONG_VALUE);
    EXPECT_EQ(target.GetId(), 9);
    EXPECT_EQ(target.GetLong(5), 5);
    HyperFile::Free(h);
  }
}

TEST_F(HyperFileTest, AHugeLengthIsDamageNotAnAllocation) {
  HyperFile* h = Opened(At("m.hf"), FILEOPEN_WRITE);
  EXPECT_TRUE(h->WriteMemory("abcd", 4));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);
  ByteList bytes = ReadFile("m.hf");
  // After the 12 header bytes comes the kind at byte 12, so the eight bytes of the length are 13
  // to 20.
  for (size_t i = 13; i < 21; ++i) bytes[i] = 0xFF;  // the block's length
  WriteFile("m.hf", bytes);
  h = Opened(At("m.hf"), FILEOPEN_READ);
  void* block = nullptr;
  int64 size = -1;
  // Taken after Open, so that allocations made for opening do not count. An unchanged number after
  // the read shows that the length is checked against the file before memory is asked for.
  int64 before = host.memory().allocations();
  EXPECT_FALSE(h->ReadMemory(&block, &size));
  EXPECT_EQ(h->GetError(), FILEERROR_WRONG_VALUE);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(host.memory().allocations(), before);
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, ArraysKeepTheirStrideAndTheirLimit) {
  struct Point {
    double x, y, z;
    int32 tag;
  };
  Point points[3] = {{1, 2, 3, 7}, {4, 5, 6, 8}, {7, 8, 9, 9}};
  HyperFile* h = Opened(At("a.hf"), FILEOPEN_WRITE);
  // Each element is a vector taken from the start of a Point, and the stride leads over the tag to
  // the next one. That needs x, y and z to come first and to lie as in an LVector.
  EXPECT_TRUE(h->WriteArray(points, HYPERFILEVALUE_LVECTOR, sizeof(Point), 3));
  // The same array once more, for the second read below, which offers too little room.
  EXPECT_TRUE(h->WriteArray(points, HYPERFILEVALUE_LVECTOR, sizeof(Point), 3));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);

  h = Opened(At("a.hf"), FILEOPEN_READ);
  Point back[3] = {};
  int32 count = 0;
  EXPECT_TRUE(h->ReadArray(back, HYPERFILEVALUE_LVECTOR, sizeof(Point), 3, &count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(back[2].y, 8);
  // The zero comes from the initialisation of back: reading steps over the tags just as writing
  // did.
  EXPECT_EQ(back[2].tag, 0);  // only the vectors were written
  LVector tooFew[2];
  // Three elements do not fit into two, and the read fails without delivering a part. The error is
  // FILEERROR_INVALID and not FILEERROR_WRONG_VALUE, as the stream is sound and the request is
  // not.
  EXPECT_FALSE(h->ReadArray(tooFew, HYPERFILEVALUE_LVECTOR, 0, 2, &count));
  EXPECT_EQ(h->GetError(), FILEERROR_INVALID);
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, AWholeNodeNeedsANode) {
  // How the scene's nodes are written is the documents' tests' concern; without a node there is
  // nothing to write.
  EXPECT_EQ(WriteHyperFile(nullptr, nullptr, At("node.hf"), kIdent), FILEERROR_UNSUPPORTED);
  // The node has to be checked before the file is opened for writing, or an empty file would
  // remain.
  EXPECT_FALSE(fs::exists(dir / "node.hf"));
}

// A channel as a material has one: a colour, a texture file and a mix.
BaseChannel* PaintedChannel() {
  // The caller owns the channel and releases it. The tests below count on these ids: 1 the vector,
  // 2 the file name, 3 the real 0.75.
  BaseChannel* channel = BaseChannel::Alloc();
  BaseContainer data;
  data.SetVector(1, LVector{0.5, 0.25, 1});
  data.SetFilename(2, Filename("tex/wood.png"));
  data.SetReal(3, 0.75);
  channel->SetData(data);
  return channel;
}

TEST_F(HyperFileTest, AChannelReadsBackWholeAndReplacesTheSettingsItWasReadInto) {
  BaseChannel* written = PaintedChannel();
  HyperFile* h = Opened(At("ch.hf"), FILEOPEN_WRITE);
  // The numbers around the channel show that ReadChannel takes exactly what WriteChannel wrote: a
  // byte too many or too few and the 2 would not be read.
  EXPECT_TRUE(h->WriteLong(1) && h->WriteChannel(written) && h->WriteLong(2) && h->Close());
  HyperFile::Free(h);

  BaseChannel* read = BaseChannel::Alloc();
  BaseContainer other;
  // Id 9 does not occur in the written channel. It must be gone after the read, so ReadChannel
  // replaces the settings, whereas SetData merges them unless told otherwise.
  other.SetLong(9, 9);
  read->SetData(other);
  h = Opened(At("ch.hf"), FILEOPEN_READ);
  int32 before = 0, after = 0;
  EXPECT_TRUE(h->ReadLong(&before) && h->ReadChannel(read) && h->ReadLong(&after));
  EXPECT_EQ(after, 2);
  HyperFile::Free(h);
  const BaseContainer data = read->GetData();
  EXPECT_EQ(data.GetVector(1).y, 0.25);
  EXPECT_EQ(Text(data.GetFilename(2)), "tex/wood.png");
  EXPECT_EQ(data.GetReal(3), 0.75);
  // The default of -1 tells a missing entry from one that holds a number such as 0.
  EXPECT_EQ(data.GetLong(9, -1), -1) << "the settings read replace the earlier ones";
  BaseChannel::Free(read);
  BaseChannel::Free(written);
  EXPECT_EQ(written, nullptr);
}

TEST_F(HyperFileTest, AChannelIsOneChunkThatReadersPassOverOrExtend) {
  BaseChannel* channel = PaintedChannel();
  HyperFile* h = Opened(At("ch.hf"), FILEOPEN_WRITE);
  EXPECT_TRUE(h->WriteChannel(channel) && h->WriteLong(2));
  // A channel of a later host, with a value this one does not know after its settings.
  EXPECT_TRUE(h->WriteChunkStart(0x48584348, 0) && h->WriteContainer(channel->GetData()) &&
              h->WriteString(String("later")) && h->WriteChunkEnd() && h->WriteLong(3));
  EXPECT_TRUE(h->Close());
  HyperFile::Free(h);

  h = Opened(At("ch.hf"), FILEOPEN_READ);
  HYPERFILEVALUE kind = HYPERFILEVALUE_NONE;
  int32 value = 0;
  // To a general reader the channel is a chunk start, and SkipValue of that kind passes over
  // everything up to the matching end. The 2 read next confirms it.
  EXPECT_TRUE(h->ReadValueHeader(&kind) && h->SkipValue(kind) && h->ReadLong(&value));
  EXPECT_EQ(kind, HYPERFILEVALUE_START);
  EXPECT_EQ(value, 2);
  BaseChannel* read = BaseChannel::Alloc();
  // ReadChannel takes the settings, passes over the string it does not know and leaves the stream
  // behind the end of the chunk, where the 3 is.
  EXPECT_TRUE(h->ReadChannel(read) && h->ReadLong(&value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(read->GetData().GetReal(3), 0.75);
  HyperFile::Free(h);
  BaseChannel::Free(read);
  BaseChannel::Free(channel);
}

TEST_F(HyperFileTest, WhatIsNoChannelIsAnErrorAndLeavesTheChannel) {
  HyperFile* h = Opened(At("no.hf"), FILEOPEN_WRITE);
  BaseContainer bare;
  bare.SetReal(3, 0.1);
  // The right container without a chunk around it. The second stream has the chunk but with
  // another id, 77, so each lacks one of the two marks of a channel.
  EXPECT_TRUE(h->WriteContainer(bare) && h->Close());
  HyperFile::Free(h);
  h = Opened(At("other.hf"), FILEOPEN_WRITE);
  EXPECT_TRUE(h->WriteChunkStart(77, 0) && h->WriteContainer(bare) && h->WriteChunkEnd() &&
              h->Close());
  HyperFile::Free(h);

  for (const char* name : {"no.hf", "other.hf"}) {
    SCOPED_TRACE(name);
    BaseChannel* channel = PaintedChannel();
    h = Opened(At(name), FILEOPEN_READ);
    EXPECT_FALSE(h->ReadChannel(channel));
    EXPECT_EQ(h->GetError(), FILEERROR_WRONG_VALUE);
    // Both streams hold 0.1 under id 3, so 0.75 shows that the settings were not taken over before
    // the refusal.
    EXPECT_EQ(channel->GetData().GetReal(3), 0.75);
    HyperFile::Free(h);
    BaseChannel::Free(channel);
  }
  h = Opened(At("none.hf"), FILEOPEN_WRITE);
  // A null channel is an error of the caller, hence FILEERROR_INVALID and not the
  // FILEERROR_WRONG_VALUE of a stream that does not fit.
  EXPECT_FALSE(h->WriteChannel(nullptr));
  EXPECT_EQ(h->GetError(), FILEERROR_INVALID);
  HyperFile::Free(h);
}

TEST_F(HyperFileTest, AChannelsSettingsMergeOrAreReplaced) {
  BaseChannel* channel = PaintedChannel();
  BaseContainer more;
  more.SetReal(3, 0.5);
  more.SetLong(4, 1);
  // By default the entries are merged: id 3 goes from 0.75 to 0.5, id 4 is added and the file name
  // under id 2 stays.
  channel->SetData(more);
  BaseContainer data = channel->GetData();
  EXPECT_EQ(Text(data.GetFilename(2)), "tex/wood.png");
  EXPECT_EQ(data.GetReal(3), 0.5);
  EXPECT_EQ(data.GetLong(4), 1);
  // With false the old settings are dropped first. The file name is gone, and id 4 is there
  // because the new container has it too.
  channel->SetData(more, false);
  data = channel->GetData();
  EXPECT_EQ(Text(data.GetFilename(2)), "");
  EXPECT_EQ(data.GetLong(4), 1);
  BaseChannel::Free(channel);
}

}  // namespace
