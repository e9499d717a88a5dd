// The one header the plug-in and the host share: the host function table, its groups in
// order, the storage of the value classes and the opaque handles that cross.
//
// Each group's entries are listed once, in hxf_table/<group>.inc, as
//   HXF_ENTRY(result, Name, (parameters))
// The plug-in reads the record built from the list; the host fills the same record from the
// same list, so the two sides cannot drift apart.
#ifndef HXF_BOUNDARY_H
#define HXF_BOUNDARY_H

#include "hxf_document_codes.h"
#include "hxf_general_codes.h"
#include "hxf_service_codes.h"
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
struct HxfSVector {
  float x;
  float y;
  float z;
};
// Matrices: the offset, then the three axes.
struct HxfMatrix {
  HxfVector off, v1, v2, v3;
};
struct HxfSMatrix {
  HxfSVector off, v1, v2, v3;
};
// A moment in local time, as file times are given.
struct HxfFileTime {
  int32 year, month, day, hour, minute, second;
};

// Entries with a `result` parameter construct their value into that raw storage; the caller
// destroys it later like any other value of its kind.

// Opaque host objects: the plug-in holds pointers only.
struct HxfNode;      // documents, objects, render data, layers: the node hierarchy
struct HxfRegistry;  // one record of the host registry
struct HxfPool;      // memory pool
struct HxfLocalResource;
struct HxfLink;        // a link to a node, held by a variant or a container entry
struct HxfAliasTrans;  // translation of links while copying
struct HxfThread;      // one host thread
struct HxfThreadPool;  // threads the host runs together
struct HxfSemaphore;
struct HxfSignal;

// A lock of one word, embedded in the object it guards; 0 is unlocked.
struct HxfLockStore {
  uintptr_t word;
};

// What the host calls back for a thread, with the thread's user pointer.
typedef void (*HxfThreadMain)(void* data);
typedef Bool (*HxfThreadTest)(void* data);
typedef const char* (*HxfThreadName)(void* data);

// A background handler, asked by the host to start, stop, report or be removed.
typedef Bool (*HxfBackgroundHandler)(void* data, int32 command, int32 flags);
struct HxfIpConnection;  // a network listener or connection
struct HxfBitmap;        // bitmaps, their alpha channels and the layers of multipass bitmaps
struct HxfBitmapLink;    // a reference to a bitmap that does not keep it alive
struct HxfColorProfile;  // colour profile
struct HxfColorConvert;  // colour conversion between two profiles
struct HxfMovieSaver;    // writer of image sequences
struct HxfChannel;       // a channel of a material
struct HxfPlugin;        // a registered plug-in, image formats among them

// Reading of a movie by a loader plug-in: the loader, the file and the loader's own state.
struct HxfAnimatedLoad {
  HxfPlugin* loader;
  HxfFilenameStore file;
  UChar data[128];
};

// Entries of an image-format plug-in's structure; a null entry is one the format lacks.
struct HxfBitmapLoaderEntries {
  Bool (*Identify)(HxfPlugin* self, const HxfFilenameStore* name, const UChar* probe, int32 size);
  int32 (*Load)(HxfPlugin* self, const HxfFilenameStore* name, HxfBitmap* bmp, int32 frame);
  int32 (*GetSaver)(HxfPlugin* self);
  int32 (*LoadAnimated)(HxfPlugin* self, HxfAnimatedLoad* state, int32 action, HxfBitmap* bmp,
                        int32 frame);
};
struct HxfBitmapSaverEntries {
  int32 (*Open)(HxfPlugin* self, void** state, const HxfFilenameStore* name, HxfBitmap* bmp,
                HxfContainerStore* data, int32 flags, int32 fps);
  int32 (*Write)(HxfPlugin* self, void* state, HxfBitmap* bmp);
  void (*Close)(HxfPlugin* self, void* state);
  int32 (*Save)(HxfPlugin* self, const HxfFilenameStore* name, HxfBitmap* bmp,
                HxfContainerStore* data, int32 flags);
  int32 (*GetMaxResolution)(HxfPlugin* self, Bool layers);
};

// An icon: an area of a host bitmap.
struct HxfIconData {
  HxfBitmap* bmp;
  int32 x, y, w, h;
};

// Dialogs: a host dialog, one of its gadgets (custom GUIs among them), a self-drawn area.
struct HxfDialog;
struct HxfGadget;
struct HxfUserArea;
// What the host calls for every message to a dialog or to one of its user areas; the
// plug-in answers a message with a container through the dialog group's SetResult.
typedef int32 (*HxfDialogCallback)(HxfDialog* dialog, HxfUserArea* userarea,
                                   HxfContainerStore* msg);

// The host's record of a custom-GUI type: bit 0 of `info` lets its layout mode be switched.
struct HxfCustomGuiPlugin {
  int32 info;
  int32 type;
};

// A placed window of a saved layout, as the host hands it to a command's RestoreLayout.
struct HxfWindowLayout {
  int32 pluginid, subid;
  int32 x, y, w, h;
};

struct HxfBaseFile;         // byte-stream file, plain or encrypted
struct HxfBrowseFiles;      // listing of one folder
struct HxfBrowseVolumes;    // listing of the mounted volumes
struct HxfHyperFile;        // the host's chunked stream
struct HxfMemoryFile;       // buffer a file name can write into
struct HxfDescription;      // the user-defined parameters of a node
struct HxfNodeDescription;  // the parameters a node class describes

// A parameter identifier: a path of levels, built and read by the description library.
// How a layer shows its objects.
struct HxfLayerData {
  Bool view;    // seen in the editor
  Bool render;  // rendered
  Bool locked;
  HxfVector color;
};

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

// The renderer's progress hook: the share of the render done (0 to 1), its phase, the caller's
// data unchanged.
typedef void (*HxfRenderHook)(double progress, int32 type, void* data);

// The build's check of the table defines its own forms to list the entries.
#ifndef HXF_ENTRY
#define HXF_ENTRY(result, name, params) result(*name) params;
#define HXF_DATA(type, name) type name;
#endif

struct HxfGeneralGroup {
#include "hxf_table/general.inc"
};
struct HxfHyperFileGroup {
#include "hxf_table/hyper_file.inc"
};
struct HxfContainerGroup {
#include "hxf_table/container.inc"
};
struct HxfStringGroup {
#include "hxf_table/string.inc"
};
struct HxfBitmapGroup {
#include "hxf_table/bitmap.inc"
};
struct HxfMovieSaverGroup {
#include "hxf_table/movie_saver.inc"
};
struct HxfChannelGroup {
#include "hxf_table/channel.inc"
};
struct HxfFilenameGroup {
#include "hxf_table/filename.inc"
};
struct HxfFileGroup {
#include "hxf_table/file.inc"
};
struct HxfFileBrowseGroup {
#include "hxf_table/file_browse.inc"
};
struct HxfDialogGroup {
#include "hxf_table/dialog.inc"
};
struct HxfUserAreaGroup {
#include "hxf_table/user_area.inc"
};
struct HxfResourceGroup {
#include "hxf_table/resource.inc"
};
struct HxfListObjectGroup {
#include "hxf_table/list_object.inc"
};
struct HxfObjectGroup {
#include "hxf_table/object.inc"
};
struct HxfDocumentGroup {
#include "hxf_table/document.inc"
};
struct HxfThreadGroup {
#include "hxf_table/thread.inc"
};
struct HxfViewGroup {
#include "hxf_table/view.inc"
};
struct HxfMemoryPoolGroup {
#include "hxf_table/memory_pool.inc"
};
struct HxfLinkGroup {
#include "hxf_table/link.inc"
};
struct HxfVariantGroup {
#include "hxf_table/variant.inc"
};
struct HxfNodeMethodGroup {
#include "hxf_table/node_method.inc"
};

// The bitmap-button library, published by the host under CUSTOMGUI_BITMAPBUTTON: entries
// that this layer does not use, then one entry per operation of a bitmap button.
struct HxfBitmapButtonLibrary {
  HXFLibrary header;
  HXF_DATA(void*, reserved[8])
#include "hxf_table/bitmap_button.inc"
};

// The description library, published by the host under LIBRARY_DESCRIPTION.
struct HxfDescriptionLibrary {
  HXFLibrary header;
#include "hxf_table/description.inc"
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
  X(8, HxfChannelGroup, channel)        \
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

// The command registration record: its offsets follow from the machine word and the size of
// a member reference (two words on the Itanium ABI, one on Windows).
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

// A member reference as the host calls it. On Windows it is one word, the address of code called
// with the object as a member function is, in the form of the Windows hosts' compiler whichever
// compiler built the plug-in; elsewhere the Itanium ABI's two words.
#ifdef _WIN32
constexpr int32 kMemberRefSize = int32(sizeof(void*));
#else
struct HxfMemberRefProbe {
  void Entry();
};
constexpr int32 kMemberRefSize = int32(sizeof(&HxfMemberRefProbe::Entry));
#endif
// The layout of this build.
constexpr CommandRecordLayout kCommandRecord =
    MakeCommandRecordLayout(int32(sizeof(void*)), kMemberRefSize);

// Special value of the check entry: check every block.
#define HXF_CHECK_ALL_MEMORY ((void*)(uintptr_t)0xDEADBEEFu)

}  // extern "C++"

extern "C" {
typedef int32 (*HxfMainFn)(int32 action, void* p1, void* p2, void* p3);
}

#endif
