// The one header the plug-in and the host share: the host function table, its groups in
// order, the storage of the value classes and the opaque handles that cross.
//
// Each group's entries are listed once, in _api/table/<group>.inc, as
//   HXF_ENTRY(result, Name, (parameters))
// The plug-in reads the record built from the list; the host fills the same record from the
// same list, so the two sides cannot drift apart.
#ifndef HXF_BOUNDARY_H
#define HXF_BOUNDARY_H

#include "hxf_types.h"

extern "C++" {

// The oldest table version a plug-in accepts, and the level passed with every registration.
enum { HOST_API_LEVEL = 12000 };

// Storage of the value classes: owned by whoever holds the value, filled by the host.
struct HxfStringStore {
  void* impl;
  void* spare;
};
struct HxfFilenameStore {
  HxfStringStore text;
  void* impl;
  void* spare;
};
struct HxfContainerStore {
  void* impl;
  void* spare;
};
struct HxfVariantStore {
  int32 type;
  int32 pad;
  int64 value;
};

// Plain values that cross as they are.
struct HxfTime {
  double numerator;
  double denominator;
};
struct HxfVector {
  double x;
  double y;
  double z;
};

// Kinds of a variant. LONG and REAL hold their value in the store itself and are built by the
// plug-in without a host call; every other kind is built, read and released by the host, its
// value field pointing at host data. NONE with value 0 is the empty value that receives results.
enum {
  GEDATA_NONE = 0,
  GEDATA_CONTAINER = 1,
  GEDATA_LONG = 15,
  GEDATA_REAL = 19,
  GEDATA_TIME = 22,
  GEDATA_VECTOR = 23,
  GEDATA_STRING = 130,
  GEDATA_FILENAME = 131,
  GEDATA_LINK = 133,
};

// Entries with a `result` parameter construct their value into that raw storage; the caller
// destroys it later like any other value of its kind.

// Opaque host objects: the plug-in holds pointers only.
struct HxfNode;      // documents, objects, render data, layers: the node hierarchy
struct HxfRegistry;  // one record of the host registry
struct HxfPool;      // memory pool
struct HxfLocalResource;
struct HxfLink;         // a link to a node, held by a variant or a container entry
struct HxfAliasTrans;   // translation of links while copying
struct HxfThread;       // a host thread that long operations watch for a stop request
struct HxfDescription;  // the user-defined parameters of a node

// A parameter identifier: a path of levels, built and read by the description library.
struct HxfDescLevel {
  int32 id;
  int32 dtype;
  int32 creator;
};
struct HxfDescIDStore {
  void* impl;
  void* spare;
};

// Header of a library that the host or a plug-in publishes under an identifier; its entries
// follow it.
struct HXFLibrary {
  int32 version;
  int32 size;  // bytes of the table that the publisher fills
};

#define HXF_ENTRY(result, name, params) result(*name) params;
#define HXF_DATA(type, name) type name;

struct HxfGeneralGroup {
#include "table/general.inc"
};
struct HxfHyperFileGroup {
#include "table/hyper_file.inc"
};
struct HxfContainerGroup {
#include "table/container.inc"
};
struct HxfStringGroup {
#include "table/string.inc"
};
struct HxfBitmapGroup {
#include "table/bitmap.inc"
};
struct HxfMovieSaverGroup {
#include "table/movie_saver.inc"
};
struct HxfFilenameGroup {
#include "table/filename.inc"
};
struct HxfFileGroup {
#include "table/file.inc"
};
struct HxfFileBrowseGroup {
#include "table/file_browse.inc"
};
struct HxfDialogGroup {
#include "table/dialog.inc"
};
struct HxfUserAreaGroup {
#include "table/user_area.inc"
};
struct HxfResourceGroup {
#include "table/resource.inc"
};
struct HxfListObjectGroup {
#include "table/list_object.inc"
};
struct HxfObjectGroup {
#include "table/object.inc"
};
struct HxfDocumentGroup {
#include "table/document.inc"
};
struct HxfThreadGroup {
#include "table/thread.inc"
};
struct HxfViewGroup {
#include "table/view.inc"
};
struct HxfMemoryPoolGroup {
#include "table/memory_pool.inc"
};
struct HxfLinkGroup {
#include "table/link.inc"
};
struct HxfVariantGroup {
#include "table/variant.inc"
};
struct HxfNodeMethodGroup {
#include "table/node_method.inc"
};

// The description library, published by the host under LIBRARY_DESCRIPTION.
struct HxfDescriptionLibrary {
  HXFLibrary header;
#include "table/description.inc"
};

#undef HXF_ENTRY
#undef HXF_DATA

// The groups in table order: number, record type, member. Groups this plug-in never reads
// are of the type HxfNoGroup, and the host leaves them null.
struct HxfNoGroup;
#define HXF_GROUPS(X)                   \
  X(1, HxfGeneralGroup, general)        \
  X(2, HxfNoGroup, unused2)             \
  X(3, HxfHyperFileGroup, hyperFile)    \
  X(4, HxfContainerGroup, container)    \
  X(5, HxfStringGroup, string)          \
  X(6, HxfBitmapGroup, bitmap)          \
  X(7, HxfMovieSaverGroup, movieSaver)  \
  X(8, HxfNoGroup, channel)             \
  X(9, HxfFilenameGroup, filename)      \
  X(10, HxfFileGroup, file)             \
  X(11, HxfFileBrowseGroup, fileBrowse) \
  X(12, HxfDialogGroup, dialog)         \
  X(13, HxfUserAreaGroup, userArea)     \
  X(14, HxfNoGroup, parser)             \
  X(15, HxfResourceGroup, resource)     \
  X(16, HxfListObjectGroup, listObject) \
  X(17, HxfNoGroup, tag)                \
  X(18, HxfObjectGroup, object)         \
  X(19, HxfDocumentGroup, document)     \
  X(20, HxfThreadGroup, thread)         \
  X(21, HxfNoGroup, unused21)           \
  X(22, HxfNoGroup, textureTag)         \
  X(23, HxfNoGroup, selection)          \
  X(24, HxfNoGroup, unused24)           \
  X(25, HxfViewGroup, view)             \
  X(26, HxfNoGroup, unused26)           \
  X(27, HxfNoGroup, neighbor)           \
  X(28, HxfMemoryPoolGroup, memoryPool) \
  X(29, HxfNoGroup, unused29)           \
  X(30, HxfNoGroup, unused30)           \
  X(31, HxfLinkGroup, link)             \
  X(32, HxfNoGroup, unused32)           \
  X(33, HxfVariantGroup, variant)       \
  X(34, HxfNodeMethodGroup, nodeMethod)

#define HXF_GROUP_FIELD(number, type, member) const type* member;
struct HxfTable {
  int32 version;
  HXF_GROUPS(HXF_GROUP_FIELD)
};
#undef HXF_GROUP_FIELD

// Action codes and results of the entry point.
enum {
  ENTRY_INIT_SYSTEM = 1,
  ENTRY_START = 2,
  ENTRY_END = 3,
  ENTRY_QUERY = 4,
  ENTRY_MESSAGE = 6,
};
enum { ENTRY_OK = 1, ENTRY_FAIL = -1, ENTRY_FAIL_HOST = -3, ENTRY_QUERY_ANSWER = 5 };
enum { MSG_INIT_RESOURCES = 1 };

// The command registration record: its offsets follow from the machine word and the size of
// a member reference (two words on the Itanium ABI, one on the Windows ABIs).
struct CommandRecordLayout {
  int32 info, destructor, data, help, icon, execute, getState, restoreLayout, reserved,
      getScriptName, getSubContainer, executeSubId, message, size;
};

constexpr CommandRecordLayout MakeCommandRecordLayout(int32 word, int32 memberRef) {
  const int32 calls = 16 * memberRef + 2 * word;
  return CommandRecordLayout{0,
                             word,
                             8 * memberRef,
                             16 * memberRef,
                             16 * memberRef + word,
                             calls,
                             calls + memberRef,
                             calls + 2 * memberRef,
                             calls + 3 * memberRef,
                             calls + 4 * memberRef,
                             calls + 5 * memberRef,
                             calls + 6 * memberRef,
                             calls + 7 * memberRef,
                             48 * memberRef};
}

struct HxfMemberRefProbe {
  void Entry();
};
// The layout of this build.
constexpr CommandRecordLayout kCommandRecord =
    MakeCommandRecordLayout(int32(sizeof(void*)), int32(sizeof(&HxfMemberRefProbe::Entry)));

enum { PLUGINTYPE_COMMAND = 4 };
enum { COMMAND_STATE_ENABLED = 0x40000000 };

// Registry types.
enum { REGISTRYTYPE_LIBRARY = 17 };
enum { LIBRARY_DESCRIPTION = 1000467 };

// The first level of a user-data parameter; its second level is the entry's identifier.
enum { ID_USERDATA = 700 };
// Instance types a link target can be asked to be; 0 accepts any node.
enum { INSTANCE_ANY = 0, INSTANCE_OBJECT = 5155, INSTANCE_MATERIAL = 5702 };

// Object types in order: null, camera, light, sphere, cube, plane, mesh.
enum { OBJECT_TYPE_NULL = 5100, OBJECT_TYPE_COUNT = 7 };

// How ChangeNBit changes a node bit.
enum { NBITCONTROL_SET = 1, NBITCONTROL_CLEAR = 2, NBITCONTROL_TOGGLE = 3 };

// Entry of a description container that holds the parameter's name.
enum { DESC_NAME = 1 };

// Special value of the check entry: check every block.
#define HXF_CHECK_ALL_MEMORY ((void*)(uintptr_t)0xDEADBEEFu)

}  // extern "C++"

extern "C" {
typedef int32 (*HxfMainFn)(int32 action, void* p1, void* p2, void* p3);
}

#endif
