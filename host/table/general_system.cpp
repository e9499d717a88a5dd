// General group: the system, the application and its number formats.
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <fstream>

#include "../hosting/host.h"
#include "../value/file_kind.h"
#include "../value/numbers.h"
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {
namespace {

struct Language {
  const char* extension;
  bool isDefault;
};
// The interface speaks English only.
constexpr Language kLanguages[] = {{"us", true}};

constexpr int32 kDefaultFps = 30;

// Reads at most kFileKindProbe bytes from the start of the file. A file that cannot be opened
// gives an empty string, because gcount is then 0.
std::string firstBytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(kFileKindProbe, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  // Cuts the buffer to what was really read, so that a short file is not judged with padding zeros
  // behind its content.
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

// Clamps at the top alone: a count of 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int32 saturatedCount(int64_t n) { return int32(std::min<int64_t>(n, INT32_MAX)); }

}  // namespace

void GetLineEnd(HxfStringStore* fill) { fillText(fill, "\n"); }
int32 GetDefaultFPS() { return kDefaultFps; }
int32 GetCurrentOS() { return OPERATINGSYSTEM_LINUX; }

int32 GetByteOrder() {
  return std::endian::native == std::endian::little ? BYTEORDER_INTEL : BYTEORDER_MOTOROLA;
}

int32 GetSystemInfo() { return SYSTEMINFO_NOGUI | SYSTEMINFO_COMMANDLINE; }

Bool GetLanguage(int32 index, HxfStringStore* fillExtension, Bool* isDefault) {
  // The negative test comes first because the cast would hide the sign. With one language in the
  // table, index 0 passes and index 1 answers false, which lets a caller count upwards until the
  // first false.
  if (index < 0 || size_t(index) >= std::size(kLanguages)) return false;
  fillText(fillExtension, kLanguages[index].extension);
  if (isDefault) *isDefault = kLanguages[index].isDefault;
  return true;
}

// Either pointer may be null when the caller wants just the other value.
void GetCommandLineArgs(int32* argc, const char* const** argv) {
  const CommandLine& line = Host::current().commandLine();
  if (argc) *argc = line.count();
  if (argv) *argv = line.arguments();
}

Bool GetSystemEnvironmentVariable(const HxfStringStore* name, HxfStringStore* fill) {
  std::string key = bytesOf(name);
  // An empty name is not looked up. An unset variable answers false and leaves fill alone, while a
  // variable set to nothing answers true with empty text.
  const char* value = key.empty() ? nullptr : std::getenv(key.c_str());
  if (!value) return false;
  fillText(fill, value);
  return true;
}

void GetMemoryStat(HxfContainerStore* fill) {
  if (!fill) return;
  const Memory& memory = Host::current().memory();
  Container stat;
  // The byte figures go in as doubles, which hold whole numbers exactly up to 2 to the power of
  // 53, far beyond an int32. The two counts below are int32 and therefore clamped.
  stat.set(MEMORYSTAT_BYTES_IN_USE, Variant(double(memory.liveBytes())));
  stat.set(MEMORYSTAT_BYTES_PEAK, Variant(double(memory.peakBytes())));
  stat.set(MEMORYSTAT_BLOCKS, Variant(saturatedCount(memory.liveBlocks())));
  stat.set(MEMORYSTAT_ALLOCATIONS, Variant(saturatedCount(memory.allocations())));
  // The figures are gathered in a local container that then replaces the caller's content, so
  // older entries do not linger among them.
  containerOf(fill) = std::move(stat);
}

// No animation plays and no view draws without an interface; renders are the renderer's.
Bool CheckIsRunning(int32 activity) {
  // The two rendering activities are journaled as unavailable; other activities get the same false
  // without a journal entry.
  if (activity == CHECKISRUNNING_EDITORRENDERING || activity == CHECKISRUNNING_EXTERNALRENDERING)
    recordUnavailable("CheckIsRunning");
  return false;
}

void DebugSetFloatingPointChecks(Bool on) {
  Host::current().journal().record("floating-point-checks", {{"on", bool(on)}});
}

// A host without an interface cannot raise its rights: it has them only when it runs as root.
Bool AskForAdministratorPrivileges(const HxfStringStore* reason) {
  // The effective user id counts, not the real one. Nothing is raised here, so a refused caller
  // gets the same answer if it asks again under the same id.
  bool granted = geteuid() == 0;
  Host::current().journal().record("administrator",
                                   {{"reason", bytesOf(reason)}, {"granted", granted}});
  return granted;
}

void EndAdministratorPrivileges() { Host::current().journal().record("administrator-end"); }

// The host does not restart itself under a running plug-in; the request is journaled.
Bool RestartApplication(const HxfStringStore* arguments, int32 exitCode) {
  Host::current().journal().record("restart-request",
                                   {{"arguments", bytesOf(arguments)}, {"exitCode", exitCode}});
  return false;
}

int32 IdentifyFile(const HxfFilenameStore* name, const UChar* probe, int32 probeSize) {
  std::string path = pathBytesOf(name);
  // Bytes supplied by the caller take precedence, and the file is then not opened here. A null
  // probe or a size of 0 or less falls through to reading the start of the file.
  if (probe && probeSize > 0)
    return identifyFile(path, {reinterpret_cast<const char*>(probe), size_t(probeSize)});
  return identifyFile(path, firstBytesOf(path));
}

void GetDefaultFilename(int32 kind, HxfFilenameStore* result) {
  const char* name = kind == DEFAULTFILENAME_SCENE    ? "Untitled.hxf"
                     : kind == DEFAULTFILENAME_RENDER ? "Untitled.tif"
                                                      : "";
  // An unknown kind still constructs the result, with an empty path.
  initFilename(result, name);
}

void GetDegreeChar(HxfStringStore* result) { buildText(result, kDegreeSign); }
void GetPercentChar(HxfStringStore* result) { buildText(result, kPercentSign); }

void FormatNumber(const HxfVariantStore* value, int32 format, int32 fps, Bool unit,
                  HxfStringStore* result) {
  // A null value gives empty text, and the result is constructed in both cases.
  buildText(result, value ? formatNumber(variantOf(value), format, fps, unit) : "");
}

void StringToNumber(const HxfStringStore* text, int32 format, int32 fps, HxfVariantStore* fill) {
  if (!fill) return;
  std::optional<Variant> number = parseNumber(bytesOf(text), format, fps);
  // Text that does not parse stores a default Variant, so the caller sees no number rather than
  // the value fill held before.
  variantOf(fill) = number ? std::move(*number) : Variant();
}

}  // namespace hexaform::general_group
