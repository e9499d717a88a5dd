// File-name group: paths behind a plug-in's Filename storage; the text part is a String.
#include <cstring>

#include "../files/memory_files.h"
#include "../hosting/host.h"
#include "../value/path.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

namespace filename_group {

// The text part is built and destroyed through the string group; the file-name part holds
// the memory a name may lead to.
void Init(HxfFilenameStore* f) { f->impl = nullptr; }
void Destroy(HxfFilenameStore* f) { releaseNameTarget(f); }
void Copy(const HxfFilenameStore* src, HxfFilenameStore* dst) {
  // Copying a name onto itself ends here, before its text or its target is touched.
  if (src == dst) return;
  textOf(&dst->text) = textOf(&src->text);
  copyNameTarget(src, dst);
}
// A null text is taken as the empty path, so a plug-in may clear a name either way.
void SetCString(HxfFilenameStore* f, const char* text) { setPath(f, text ? text : ""); }
void GetDirectory(const HxfFilenameStore* f, HxfFilenameStore* result) {
  // Results handed back go through initFilename, while functions that change a name in place go
  // through setPath.
  initFilename(result, directoryOf(pathOf(f)));
}
Bool Content(const HxfFilenameStore* f) { return !textOf(&f->text).empty(); }
void GetString(const HxfFilenameStore* f, HxfStringStore* result) {
  initText(result, textOf(&f->text));
}
// Only the text part is assigned. Unlike SetCString, this does not go through setPath, and it
// makes no call that concerns the name's target.
void SetString(HxfFilenameStore* f, const HxfStringStore* text) { textOf(&f->text) = textOf(text); }
void GetFile(const HxfFilenameStore* f, HxfFilenameStore* result) {
  initFilename(result, fileOf(pathOf(f)));
}
void ClearSuffix(HxfFilenameStore* f) { setPath(f, clearSuffix(pathOf(f))); }
void ClearSuffixComplete(HxfFilenameStore* f) { setPath(f, clearSuffixComplete(pathOf(f))); }
void SetSuffix(HxfFilenameStore* f, const HxfStringStore* suffix) {
  setPath(f, setSuffix(pathOf(f), textToBytes(textOf(suffix))));
}
Bool CheckSuffix(const HxfFilenameStore* f, const HxfStringStore* suffix) {
  return hasSuffix(pathOf(f), textToBytes(textOf(suffix)));
}
void SetDirectory(HxfFilenameStore* f, const HxfFilenameStore* directory) {
  setPath(f, withDirectory(pathOf(f), pathOf(directory)));
}
void SetFile(HxfFilenameStore* f, const HxfFilenameStore* file) {
  setPath(f, withFile(pathOf(f), pathOf(file)));
}
void Append(HxfFilenameStore* f, const HxfFilenameStore* tail) {
  setPath(f, appendPath(pathOf(f), pathOf(tail)));
}
Bool IsEqual(const HxfFilenameStore* a, const HxfFilenameStore* b) {
  return samePath(pathOf(a), pathOf(b));
}

void SetMemoryReadMode(HxfFilenameStore* f, const void* data, int64 size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Null data or a size of zero or less still gives the name a memory target, but an empty one:
  // both ends of the range become null. With 5 bytes the range runs from bytes to bytes + 5. The
  // false flag marks the target as one to read, where SetMemoryWriteMode passes true.
  bool readable = bytes && size > 0;
  setNameTarget(
      f, {std::make_shared<Bytes>(readable ? bytes : nullptr, readable ? bytes + size : nullptr),
          false});
}
void SetMemoryWriteMode(HxfFilenameStore* f, HxfMemoryFile* memory) {
  // The name shares the memory file's bytes, so MemoryFileGetData sees what is written through the
  // name, and the bytes outlive MemoryFileFree while a name still holds them. A null memory file
  // leaves the name as it was.
  if (memory) setNameTarget(f, {reinterpret_cast<MemoryFile*>(memory)->bytes, true});
}
namespace {

// A connection of the host's network, watched so that a closed one is never used again.
class NetworkEnd : public ConnectionEnd {
 public:
  NetworkEnd(Network& network, Network::Connection* c)
      : network_(network), handle_(c), watched_(network.watch(c)) {}
  // The connection; null once it is closed.
  Network::Connection* handle() const {
    // An ended watch means the connection went, maybe with the network itself.
    return !watched_.expired() && network_.stillOpen(handle_, watched_) ? handle_ : nullptr;
  }
  bool isOpen() const override { return handle() != nullptr; }
  int64_t read(void* buffer, int64_t size) override {
    return handle() ? network_.read(handle_, buffer, size) : 0;
  }
  int64_t send(const void* buffer, int64_t size) override {
    return handle() ? network_.send(handle_, buffer, size) : 0;
  }

 private:
  Network& network_;
  Network::Connection* handle_;
  // Held weakly so that a name pointing at a connection does not keep its socket alive; expiry is
  // how handle() learns of the end.
  std::weak_ptr<Network::Socket> watched_;
};

}  // namespace

void SetIpConnection(HxfFilenameStore* f, HxfIpConnection* ipc) {
  auto end = ipc ? std::make_shared<NetworkEnd>(Host::current().network(), objectOf(ipc)) : nullptr;
  if (end && end->handle())
    setNameTarget(f, {nullptr, false, std::move(end)});
  else
    releaseNameTarget(f);  // an unknown or closed connection leads nowhere: the path again
}
HxfIpConnection* GetIpConnection(const HxfFilenameStore* f) {
  const NameTarget* target = nameTargetOf(f);
  // Every connection a file name leads to is one of the host's network.
  return target && target->connection
             ? handleOf(static_cast<const NetworkEnd&>(*target->connection).handle())
             : nullptr;
}
Bool FileSelect(HxfFilenameStore* f, int32 type, int32 flags, const HxfStringStore* title,
                const HxfStringStore* suffix) {
  const auto chosen = Host::current().fileChooser().choose(
      {type, flags, textToBytes(textOf(title)), textToBytes(textOf(suffix))});
  if (chosen) setPath(f, *chosen);
  return chosen.has_value();
}
HxfMemoryFile* MemoryFileAlloc() { return reinterpret_cast<HxfMemoryFile*>(new MemoryFile); }
void MemoryFileFree(HxfMemoryFile* memory) { delete reinterpret_cast<MemoryFile*>(memory); }
void MemoryFileGetData(HxfMemoryFile* memory, void** data, int64* size, int32 flags) {
  Bytes& bytes = *reinterpret_cast<MemoryFile*>(memory)->bytes;
  int64 n = int64(bytes.size());
  void* block = n > 0 ? bytes.data() : nullptr;
  if ((flags & MEMORYFILE_TAKE_DATA) && n > 0) {
    block = Host::current().memory().alloc(n, false, __LINE__, __FILE__);
    if (!block) n = 0;  // the bytes stay in the memory file
    if (block) {
      std::memcpy(block, bytes.data(), size_t(n));
      bytes.clear();
    }
  }
  if (data) *data = block;
  if (size) *size = n;
}

}  // namespace filename_group

template <>
const HxfFilenameGroup* hostGroup<HxfFilenameGroup>() {
  // Filled by the lambda on the first call and constant from then on, so each caller gets the same
  // record's address.
  static const HxfFilenameGroup filled = [] {
    HxfFilenameGroup group{};
// fill_group.inc reads these two macros: the namespace to take the functions from and the list of
// entries. Both must be defined before the include.
#define HXF_GROUP_NS filename_group
#define HXF_GROUP_LIST "hxf_table/filename.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
