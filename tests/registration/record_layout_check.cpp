// The command record as this build's compiler lays it out and the layer fills it, against the
// host's table for the build. Every build compiles it, the two Windows builds with their own
// compilers; a difference stops the build.
#include "hxf_plugin.h"
#include "record_columns.h"

namespace {

#if defined(_WIN64)
constexpr const RecordColumn& kThisBuild = kWindows64;
#elif defined(_WIN32)
constexpr const RecordColumn& kThisBuild = kWindows32;
#else
// 64-bit Linux calls members as macOS does: the Itanium ABI's two-word member references.
constexpr const RecordColumn& kThisBuild = kMacOs64;
#endif

static_assert(sizeof(void*) == size_t(kThisBuild.word), "the machine word of the build");
static_assert(SameLayout(kCommandRecord, kThisBuild.expected), "the record's offsets");
static_assert(sizeof(CommandPluginRecord) == size_t(kThisBuild.expected.size), "the record's size");
static_assert(alignof(CommandPluginRecord) == size_t(kThisBuild.word), "the record's alignment");

// Each callable entry as the layer writes it is a member reference of the host's width, and the
// last one ends inside the record.
template <auto... members>
constexpr bool EntriesOfWidth(size_t width) {
  return ((sizeof(CommandRecordEntry<members>()) == width) && ...);
}
static_assert(EntriesOfWidth<&BaseData::Destructor, &CommandData::Execute, &CommandData::GetState,
                             &CommandData::RestoreLayout, &CommandData::GetScriptName,
                             &CommandData::GetSubContainer, &CommandData::ExecuteSubID,
                             &CommandData::Message>(size_t(kThisBuild.memberRef)),
              "the width of a member reference");
static_assert(kCommandRecord.message + kThisBuild.memberRef <= kCommandRecord.size,
              "the last entry inside the record");

}  // namespace
