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
// Custom data types: kinds of a variant beyond the GEDATA_ ones, each a plain record the host
// keeps for the value and hands out by address. A moment of local time is the one this host
// knows: an HxfFileTime.
enum { CUSTOMDATATYPE_DATETIME = 1000200 };

// Files. Modes, dialogs, byte orders and seek origins of a byte-stream file.
enum { FILEOPEN_READ = 0, FILEOPEN_WRITE = 1, FILEOPEN_READWRITE = 2, FILEOPEN_APPEND = 3 };
// FILEDIALOG_ANY reports a failure to open on the host's console as well.
enum { FILEDIALOG_NONE = 0, FILEDIALOG_ANY = 1 };
// The host's file dialog: what is chosen, and which files it offers.
enum { FILESELECT_LOAD = 0, FILESELECT_SAVE = 1, FILESELECT_DIRECTORY = 2 };
enum { FILESELECTTYPE_ANYTHING = 0, FILESELECTTYPE_IMAGES = 1, FILESELECTTYPE_SCENES = 2 };
enum { BYTEORDER_BIG_ENDIAN = 1, BYTEORDER_LITTLE_ENDIAN = 2 };
enum { FILESEEK_START = 0, FILESEEK_RELATIVE = 1, FILESEEK_END = 2 };
// Error states of a file; the first failure is kept until SetError replaces it.
enum {
  FILEERROR_NONE = 0,
  FILEERROR_OPEN = -1,
  FILEERROR_CLOSE = -2,
  FILEERROR_READ = -3,
  FILEERROR_WRITE = -4,
  FILEERROR_SEEK = -5,
  FILEERROR_INVALID = -6,
  FILEERROR_OUTOFMEMORY = -7,
  FILEERROR_WRONG_VALUE = -8,   // the data is not what the read expects
  FILEERROR_CHUNK_NUMBER = -9,  // chunk ends that do not match their starts
  FILEERROR_WRONG_KEY = -10,    // encrypted contents that the key does not open
  FILEERROR_UNSUPPORTED = -11,  // nothing in this host reads or writes that kind
};
// GeFKill: a folder must be asked for, and is removed with its content only when asked.
enum { GE_FKILL_DIRECTORY = 1, GE_FKILL_RECURSIVE = 2 };
// GeFCopyFile: without this flag an existing target file is replaced.
enum { GE_FCOPY_KEEP_EXISTING = 1 };
// File attributes; only READONLY can be changed.
enum {
  GE_FILE_ATTRIBUTE_READONLY = 0x1,
  GE_FILE_ATTRIBUTE_HIDDEN = 0x2,
  GE_FILE_ATTRIBUTE_DIRECTORY = 0x10,
  GE_FILE_ATTRIBUTE_LINK = 0x20,
};
enum { GE_FILETIME_CREATED = 0, GE_FILETIME_MODIFIED = 1, GE_FILETIME_ACCESS = 2 };
// Places the host knows (GeGetHXFPath).
enum {
  HXF_PATH_STARTUP = 1,
  HXF_PATH_PREFS = 2,
  HXF_PATH_TEMP = 4,
  HXF_PATH_DESKTOP = 5,
  HXF_PATH_HOME = 6,
  HXF_PATH_STARTUPWRITE = 8,
};
// MemoryFileStruct::GetData: hand the block over to the caller, who frees it with GeFree.
enum { MEMORYFILE_TAKE_DATA = 1 };
// Kinds of the values in a HyperFile, as ReadValueHeader reports them.
enum {
  HYPERFILEVALUE_NONE = 0,
  HYPERFILEVALUE_START = 1,  // a chunk starts
  HYPERFILEVALUE_END = 2,    // the chunk ends
  HYPERFILEVALUE_CHAR = 11,
  HYPERFILEVALUE_UCHAR = 12,
  HYPERFILEVALUE_WORD = 13,
  HYPERFILEVALUE_UWORD = 14,
  HYPERFILEVALUE_LONG = 15,
  HYPERFILEVALUE_ULONG = 16,
  HYPERFILEVALUE_LLONG = 17,
  HYPERFILEVALUE_LULONG = 18,
  HYPERFILEVALUE_SREAL = 19,
  HYPERFILEVALUE_LREAL = 20,
  HYPERFILEVALUE_BOOL = 21,
  HYPERFILEVALUE_TIME = 22,
  HYPERFILEVALUE_SVECTOR = 23,
  HYPERFILEVALUE_LVECTOR = 24,
  HYPERFILEVALUE_SMATRIX = 25,
  HYPERFILEVALUE_LMATRIX = 26,
  HYPERFILEVALUE_STRING = 30,
  HYPERFILEVALUE_FILENAME = 31,
  HYPERFILEVALUE_CONTAINER = 32,
  HYPERFILEVALUE_VARIANT = 33,
  HYPERFILEVALUE_MEMORY = 34,
  HYPERFILEVALUE_ARRAY = 35,
  HYPERFILEVALUE_IMAGE = 36,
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

// Start modes and priorities of threads.
enum { THREADMODE_SYNCHRONOUS = 0, THREADMODE_ASYNCHRONOUS = 1 };
enum {
  THREADPRIORITY_NORMAL = 0,
  THREADPRIORITY_ABOVE = 1000,
  THREADPRIORITY_BELOW = 1001,
  THREADPRIORITY_LOWEST = 1002,
};

// A background handler, asked by the host to start, stop, report or be removed.
typedef Bool (*HxfBackgroundHandler)(void* data, int32 command, int32 flags);
enum {
  BACKGROUNDHANDLERCOMMAND_ISRUNNING = 1,
  BACKGROUNDHANDLERCOMMAND_STOP = 2,
  BACKGROUNDHANDLERCOMMAND_START = 3,
  BACKGROUNDHANDLERCOMMAND_REMOVE = 4,
};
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

// Results of image operations (IMAGERESULT).
enum {
  IMAGERESULT_OK = 1,
  IMAGERESULT_NOTEXISTING = -1,   // no such file, or a plug-in lacks the entry asked for
  IMAGERESULT_WRONGTYPE = -2,     // no loader knows the file, no saver the format
  IMAGERESULT_NOTSUPPORTED = -3,  // a saver without writing frame by frame
  IMAGERESULT_OUTOFMEMORY = -4,
  IMAGERESULT_FILEERROR = -5,      // the file cannot be read or written
  IMAGERESULT_FILESTRUCTURE = -6,  // the file is damaged or not what it claims
  IMAGERESULT_PARAMERROR = -7,     // a size, depth or resolution out of range
};
// Bits of the save flags (SAVEBIT).
enum { SAVEBIT_ALPHA = 1, SAVEBIT_MULTILAYER = 2 };
// Colour modes, the bitmap property that holds one, and the kinds of multipass layers.
enum { COLORMODE_GRAY = 1, COLORMODE_RGB = 3, COLORMODE_ARGB = 4 };
enum { BASEBITMAP_DATA_COLORMODE = 1004 };
enum { MPB_GETLAYERS_ALPHA = 1, MPB_GETLAYERS_IMAGE = 2 };
// Actions of a loader's animated reading.
enum { BITMAPLOADERACTION_INIT = 1, BITMAPLOADERACTION_LOAD = 2, BITMAPLOADERACTION_FREE = 3 };
// The host's default colour profiles.
enum {
  COLORPROFILE_SRGB = 0,
  COLORPROFILE_LINEAR_RGB = 1,
  COLORPROFILE_SGRAY = 2,
  COLORPROFILE_LINEAR_GRAY = 3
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

// Messages of the dialog protocol (host to dialog) and the keys in them.
enum : int32 {
  DLGMSG_TIMER = 10020,
  DLGMSG_CORE = 0x4D63694D,          // 'MciM'
  DLGMSG_SYNC = 0x73796E63,          // 'sync'
  DLGMSG_ACTION = 0x62414354,        // 'bACT'
  DLGMSG_INIT = 0x62494E49,          // 'bINI'
  DLGMSG_INITVALUES = 0x6256494E,    // 'bVIN'
  DLGMSG_CHECKCLOSE = 0x63686B63,    // 'chkc'
  DLGMSG_ASKCLOSE = 0x61736B63,      // 'askc': asked after 'chkc' let the window close
  DLGMSG_DESTROY = 0x64737479,       // 'dsty'
  DLGMSG_INTA = 0x696E7461,          // 'inta'
  DLGMSG_HELPINFO = 0x63696E66,      // 'cinf': the help-info container of a message
  DLGMSG_CORE_ID = 0x4D636949,       // 'MciI'
  DLGMSG_CORE_UNIQUE = 0x4D756964,   // 'Muid'
  DLGMSG_CORE_PARAM = 0x4D636931,    // 'Mci1'
  DLGMSG_ACTION_ID = 0x6D656964,     // 'meid': the gadget an action is about
  DLGMSG_ACTION_STATE = 0x6D657374,  // 'mest'
  DLGMSG_ACTION_DRAG = 0x6D656472,   // 'medr'
  DLGMSG_DRAG_X = 3,                 // pointer position of a drag message, in screen coordinates
  DLGMSG_DRAG_Y = 4,
};
// How a dialog opens.
enum : int32 { DLG_TYPE_BLOCKING = 10, DLG_TYPE_BLOCKING_SIZABLE = 11, DLG_TYPE_NONMODAL = 20 };
// Codes of the dialog command, the one host operation behind most layout and state changes.
enum : int32 {
  DLGCMD_ADD_CHECKBOX = 2,
  DLGCMD_ADD_STATICTEXT = 3,
  DLGCMD_ADD_BUTTON = 4,
  DLGCMD_ADD_ARROWBUTTON = 5,
  DLGCMD_ADD_EDITTEXT = 6,
  DLGCMD_ADD_EDITNUMBER = 7,
  DLGCMD_ADD_EDITNUMBERARROWS = 8,
  DLGCMD_ADD_EDITSLIDER = 9,
  DLGCMD_ADD_SLIDER = 10,
  DLGCMD_ADD_COLORFIELD = 11,
  DLGCMD_ADD_COLORCHOOSER = 12,
  DLGCMD_ADD_USERAREA = 13,
  DLGCMD_ADD_RADIOGROUP = 14,
  DLGCMD_ADD_COMBOBOX = 15,
  DLGCMD_ADD_POPUPBUTTON = 16,
  DLGCMD_ADD_CHILD = 17,
  DLGCMD_FREE_CHILDREN = 18,
  DLGCMD_ADD_DLGGROUP = 19,
  DLGCMD_SET_TITLE = 20,
  DLGCMD_LAYOUT_IDENTITY = 24,
  DLGCMD_LAYOUT_CHANGED = 25,
  DLGCMD_ACTIVATE = 26,
  DLGCMD_MENU_SUBBEGIN = 27,
  DLGCMD_MENU_SUBEND = 28,
  DLGCMD_MENU_ADDCOMMAND = 29,
  DLGCMD_MENU_FLUSHALL = 30,
  DLGCMD_CHECK_VALUERANGES = 32,
  DLGCMD_LAYOUT_FLUSHGROUP = 34,
  DLGCMD_MENU_FINISHED = 35,
  DLGCMD_MENU_ADDSTRING = 38,
  DLGCMD_ADD_RADIOBUTTON = 39,
  DLGCMD_MENU_ADDSEPARATOR = 40,
  DLGCMD_ADD_SEPARATOR = 41,
  DLGCMD_ADD_MULTILINEEDITTEXT = 42,
  DLGCMD_MENU_INITSTRING = 43,
  DLGCMD_ADD_RADIOTEXT = 44,
  DLGCMD_MENU_SETRESOURCE = 45,
  DLGCMD_ADD_LISTVIEW = 46,
  DLGCMD_ADD_SUBDIALOG = 47,
  DLGCMD_CHECK_CLOSE = 48,
  DLGCMD_CHECK_TRISTATECHANGE = 49,
  DLGCMD_ADD_CUSTOMGUI = 50,
  DLGCMD_SCROLLGROUP_BEGIN = 51,
  DLGCMD_IS_OPEN = 52,
  DLGCMD_REMOVE_ELEMENT = 53,
  DLGCMD_GROUP_BEGININMENULINE = 54,
  DLGCMD_GROUPWEIGHTS_SAVE = 56,
  DLGCMD_GROUPWEIGHTS_LOAD = 57,
  DLGCMD_ADD_EDITSHORTCUT = 58,
  DLGCMD_IS_VISIBLE = 59,
  DLGCMD_HIDE_ELEMENT = 60,
  DLGCMD_SET_DEFAULTCOLOR = 61,
  DLGCMD_ADD_COMBOBUTTON = 62,
};
// Messages of a user area (host to area), and the one it sends its dialog.
enum : int32 {
  DLGMSG_MINSIZE = 0x62434153,        // 'bCAS': the area reports its minimum size
  DLGMSG_DRAW = 0x62445241,           // 'bDRA': keys 1 to 4 hold x1, y1, x2, y2
  DLGMSG_INPUT = 0x6249504E,          // 'bIPN': a mouse or keyboard event
  DLGMSG_RESIZED = 0x62495349,        // 'bISI': the area's size changed
  DLGMSG_LAYOUTCHANGED = 0x664C4159,  // 'fLAY': asks the dialog for a new layout
};
// The background of a user area, the pen its base drawing uses.
enum : int32 { COLOR_AREA_BACKGROUND = 1000 };
// How a mouse drag of a user area goes on.
enum : int32 {
  MOUSEDRAGRESULT_ESCAPE = 1,
  MOUSEDRAGRESULT_FINISHED = 2,
  MOUSEDRAGRESULT_CONTINUE = 3
};
// The host's record of a custom-GUI type: bit 0 of `info` lets its layout mode be switched.
struct HxfCustomGuiPlugin {
  int32 info;
  int32 type;
};

// A group border asked with its title in it.
enum : uint32 { BORDER_WITH_TITLE = 0x80000000u };
// The custom-GUI type of a custom GUI's settings container.
enum : int32 { CUSTOMGUI_TYPE = 0x73646B38 };  // 'sdk8'
enum : int32 { CUSTOMGUI_PROGRESS = 200000265, CUSTOMGUI_BITMAPBUTTON = 1000479 };

// Value messages (dialog to gadget), their keys and the formats of numbers.
enum : int32 {
  VALUEMSG_INT = 0x76696E74,         // 'vint'
  VALUEMSG_REAL = 0x76666C74,        // 'vflt'
  VALUEMSG_STRING = 0x62544943,      // 'bTIC', also the key of the text
  VALUEMSG_RANGE = 0x73726E67,       // 'srng'
  MSG_STATUSBAR = 0x73746174,        // 'stat': a progress bar's state
  VALUE_VALUE = 0x76616C75,          // 'valu'
  VALUE_FORMAT = 0x66726D74,         // 'frmt'
  VALUE_MIN = 0x6D696E69,            // 'mini'
  VALUE_MAX = 0x6D617869,            // 'maxi'
  VALUE_STEP = 0x73746570,           // 'step'
  VALUE_TRISTATE = 0x74726973,       // 'tris'
  VALUE_MIN2 = 0x6D696E32,           // 'min2'
  VALUE_MAX2 = 0x6D617832,           // 'max2'
  VALUE_QUADSCALE = 0x71756164,      // 'quad'
  VALUE_FPS = 0x66667073,            // 'ffps'
  VALUEFORMAT_INTEGER = 0x666C6E67,  // 'flng'
  VALUEFORMAT_PERCENT = 0x66706374,  // 'fpct'
  VALUEFORMAT_ANGLE = 0x66646772,    // 'fdgr'
  VALUEFORMAT_LENGTH = 0x666D6574,   // 'fmet'
  VALUEFORMAT_FRAMES = 0x6666726D,   // 'ffrm'
  // Keys of MSG_STATUSBAR: running, the fraction done, the bar's own look.
  STATUSBAR_RUNNING = 1,
  STATUSBAR_FRACTION = 3,
  STATUSBAR_SPIN = 6,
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
enum {
  RENDERPROGRESSTYPE_BEFORERENDERING = 0,
  RENDERPROGRESSTYPE_DURINGRENDERING = 1,
  RENDERPROGRESSTYPE_AFTERRENDERING = 2
};
// Results of a render.
enum {
  RENDERRESULT_OK = 0,
  RENDERRESULT_OUTOFMEMORY = 1,
  RENDERRESULT_FAILED = 2,
  RENDERRESULT_SAVINGFAILED = 3,
  RENDERRESULT_USERBREAK = 4,
};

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

enum { PLUGINTYPE_COMMAND = 4, PLUGINTYPE_BITMAPLOADER = 8, PLUGINTYPE_BITMAPSAVER = 9 };

// Registry types.
enum { REGISTRYTYPE_LIBRARY = 17, REGISTRYTYPE_ICON = 18 };

// Codes of the general group's system, interface and preference entries.
enum { OPERATINGSYSTEM_WIN = 1, OPERATINGSYSTEM_OSX = 2, OPERATINGSYSTEM_LINUX = 3 };
enum { BYTEORDER_MOTOROLA = 1, BYTEORDER_INTEL = 2 };
// Bits of the system information: no windows, started from a command line.
enum { SYSTEMINFO_NOGUI = 0x1, SYSTEMINFO_COMMANDLINE = 0x2 };
// Keys of the memory statistics: bytes as reals, counts as integers.
enum {
  MEMORYSTAT_BYTES_IN_USE = 1,
  MEMORYSTAT_BYTES_PEAK = 2,
  MEMORYSTAT_BLOCKS = 3,
  MEMORYSTAT_ALLOCATIONS = 4,
};
enum {
  CHECKISRUNNING_ANIMATIONRUNNING = 0,
  CHECKISRUNNING_VIEWDRAWING = 1,
  CHECKISRUNNING_EDITORRENDERING = 2,
  CHECKISRUNNING_EXTERNALRENDERING = 3,
};
enum { IDENTIFYFILE_UNKNOWN = 0, IDENTIFYFILE_SCENE = 1, IDENTIFYFILE_IMAGE = 2 };
enum { DEFAULTFILENAME_SCENE = 1, DEFAULTFILENAME_RENDER = 2 };
// Number formats: integers, reals, ratios shown as percent, radians shown as degrees, lengths,
// times in frames and in seconds.
enum {
  FORMAT_LONG = 1,
  FORMAT_REAL = 2,
  FORMAT_PERCENT = 3,
  FORMAT_DEGREE = 4,
  FORMAT_METER = 5,
  FORMAT_FRAMES = 6,
  FORMAT_SECONDS = 7,
};
enum { MOUSE_HIDE = 0, MOUSE_SHOW = 1 };
enum { MOUSEPOINTER_NORMAL = 1, MOUSEPOINTER_BUSY = 2, MOUSEPOINTER_FORBIDDEN = 3 };
// The range an entered value must lie in: the one-sided kinds compare with the lower limit.
enum {
  CHECKRANGE_ABOVE = 0,
  CHECKRANGE_ABOVE_OR_AT = 1,
  CHECKRANGE_BELOW = 2,
  CHECKRANGE_BELOW_OR_AT = 3,
  CHECKRANGE_INSIDE = 4,
  CHECKRANGE_INSIDE_OR_AT = 5,
  CHECKRANGE_INSIDE_OR_AT_MIN = 6,
  CHECKRANGE_INSIDE_OR_AT_MAX = 7,
  CHECKRANGE_NOT_EQUAL = 8,
};
// How the limits of a range are shown: radians as degrees, fractions as percent, lengths,
// integers.
enum {
  CHECKFORMAT_ANGLE = 1,
  CHECKFORMAT_PERCENT = 2,
  CHECKFORMAT_LENGTH = 3,
  CHECKFORMAT_INTEGER = 5,
};
enum {
  VIEWCOLOR_BACKGROUND = 1,
  VIEWCOLOR_GRID_MAJOR = 2,
  VIEWCOLOR_GRID_MINOR = 3,
  VIEWCOLOR_ACTIVEOBJECT = 4,
  VIEWCOLOR_INACTIVEOBJECT = 5,
};
enum { TEXTUREPATH_COUNT = 10 };
enum { CLIPBOARDTYPE_EMPTY = 0, CLIPBOARDTYPE_STRING = 1 };
// Keys of a shortcut container: the qualifier bits and key code of its stroke, the command it
// runs and the manager it belongs to (0: everywhere).
enum {
  SHORTCUT_QUALIFIER = 0,
  SHORTCUT_KEY = 1,
  SHORTCUT_PLUGINID = 1000,
  SHORTCUT_ADDRESS = 1001
};

// Network connections. A listener's address 0 is the loopback interface; all interfaces are
// listened on only when IPADDR_ANY is asked for. Timeouts are in milliseconds, at most
// IPTIMEOUT_MAX; 0 does not wait.
enum : uint32 { IPADDR_LOOPBACK = 0, IPADDR_ANY = 0xFFFFFFFFu };
enum { IPTIMEOUT_MAX = 60000 };
enum {
  IPERR_OK = 0,
  IPERR_TIMEOUT = -1,
  IPERR_REFUSED = -2,
  IPERR_ADDRESS = -3,
  IPERR_FAILED = -4,
  IPERR_STOPPED = -5,
};

enum { LIBRARY_DESCRIPTION = 1000467 };

// The first level of a user-data parameter; its second level is the entry's identifier.
enum { ID_USERDATA = 700 };
// Instance types a link target can be asked to be; 0 accepts any node.
enum { INSTANCE_ANY = 0, INSTANCE_OBJECT = 5155, INSTANCE_MATERIAL = 5702 };

// Object types in order: null, camera, light, sphere, cube, plane, mesh.
enum { OBJECT_TYPE_NULL = 5100, OBJECT_TYPE_COUNT = 7 };
// Types of the other nodes a plug-in allocates by type.
enum {
  NODE_TYPE_DOCUMENT = 5200,
  NODE_TYPE_RENDERDATA = 5201,
  NODE_TYPE_LAYER = 5202,
  NODE_TYPE_MATERIAL = 5203,
  NODE_TYPE_VIDEOPOST = 5204,
  NODE_TYPE_MULTIPASS = 5205,
};

// Settings of a document: DOCUMENTSETTINGS_GENERAL holds what plug-ins keep with it.
enum { DOCUMENTSETTINGS_GENERAL = 0 };

// How ChangeNBit changes a node bit.
enum { NBITCONTROL_SET = 1, NBITCONTROL_CLEAR = 2, NBITCONTROL_TOGGLE = 3 };

// How a selection changes: only this one, this one added, this one taken away.
enum { SELECTION_NEW = 0, SELECTION_ADD = 1, SELECTION_SUB = 2 };
// What the selected-object queries answer besides the selected objects at the top of the
// selection: also selected children of selected objects.
enum { GETACTIVEOBJECTFLAGS_NONE = 0, GETACTIVEOBJECTFLAGS_CHILDREN = 1 };

// How a track's value goes from a key to the next one.
enum { INTERPOLATION_LINEAR = 0, INTERPOLATION_STEP = 1 };

// Entry of a description container that holds the parameter's name.
enum { DESC_NAME = 1 };

// Special value of the check entry: check every block.
#define HXF_CHECK_ALL_MEMORY ((void*)(uintptr_t)0xDEADBEEFu)

}  // extern "C++"

extern "C" {
typedef int32 (*HxfMainFn)(int32 action, void* p1, void* p2, void* p3);
}

#endif
