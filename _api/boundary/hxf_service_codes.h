// Codes of the host's services, as the plug-in and the host both read them: the kinds of a
// variant, files and streams, images, dialogs and their messages, threads, the network, the
// system and documents.
#ifndef HXF_SERVICE_CODES_H
#define HXF_SERVICE_CODES_H

#include "hxf_types.h"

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

// Start modes and priorities of threads.
enum { THREADMODE_SYNCHRONOUS = 0, THREADMODE_ASYNCHRONOUS = 1 };
enum {
  THREADPRIORITY_NORMAL = 0,
  THREADPRIORITY_ABOVE = 1000,
  THREADPRIORITY_BELOW = 1001,
  THREADPRIORITY_LOWEST = 1002,
};
enum {
  BACKGROUNDHANDLERCOMMAND_ISRUNNING = 1,
  BACKGROUNDHANDLERCOMMAND_STOP = 2,
  BACKGROUNDHANDLERCOMMAND_START = 3,
  BACKGROUNDHANDLERCOMMAND_REMOVE = 4,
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

#endif
