// Codes of documents, objects and render settings, as the plug-in and the host both read them.
#ifndef HXF_DOCUMENT_CODES_H
#define HXF_DOCUMENT_CODES_H

// Parameters of a document.
enum {
  DOCUMENT_TIME = 1000,
  DOCUMENT_FPS = 1001,
  DOCUMENT_MINTIME = 1002,
  DOCUMENT_MAXTIME = 1003,
  DOCUMENT_LOOPMINTIME = 1004,
  DOCUMENT_LOOPMAXTIME = 1005,
  DOCUMENT_LOD = 1006,
  DOCUMENT_RENDERLOD = 1007,
  DOCUMENT_PATH = 1012,
  DOCUMENT_NAME = 1013,
  DOCUMENT_CHANGED = 1018,
  DOCUMENT_MODE = 1019,
  DOCUMENT_ACTION = 1020,
};

// Keys of a render-settings container and the kind of value each holds.
enum {
  RS_WIDTH = 5008,      // integer: image width in pixels
  RS_HEIGHT = 5009,     // integer: image height in pixels
  RS_FRAMEMODE = 5016,  // integer: a FRAME_MODE_
  RS_FRAMEFROM = 5017,  // time: first frame of the manual range
  RS_FRAMETO = 5018,    // time: last frame of the manual range
  RS_FPS = 5020,        // real: frames per second
  RS_PATH = 5041,       // file name: the output image
  RS_FRAMESTEP = 5081,  // integer: every n-th frame is rendered
  RS_SAMPLES = 5900,    // integer: the host's own, samples per pixel (anti-aliasing)
};

// Which frames a render covers.
enum {
  FRAME_MODE_MANUAL = 0,   // RS_FRAMEFROM .. RS_FRAMETO
  FRAME_MODE_CURRENT = 1,  // the document's current time
  FRAME_MODE_ALL = 2,      // the document's minimum .. maximum time
  FRAME_MODE_PREVIEW = 3,  // the document's loop range
};

// Visibility of an object in the editor and the render; MODE_UNDEF follows the parent.
enum { MODE_ON = 0, MODE_OFF = 1, MODE_UNDEF = 2 };

// What a scene load takes from the file; MERGESCENE adds it to a document instead of
// opening a new one.
enum { SCENEFILTER_OBJECTS = 1, SCENEFILTER_MATERIALS = 2, SCENEFILTER_MERGESCENE = 0x20 };
enum { SAVEDOCUMENTFLAGS_DONTADDTORECENTLIST = 4 };
// The host's native scene format.
enum { FORMAT_HXF = 1001026 };
enum { BUILDFLAGS_EXTERNALRENDERER = 4 };
enum { UNDOTYPE_CHANGE = 40, UNDOTYPE_NEW = 41, UNDOTYPE_DELETE = 42 };
// A clone that is a whole document of its own.
enum { COPYFLAGS_DOCUMENT = 1024 };
enum { DESCFLAGS_SET_USERINTERACTION = 4, DESCFLAGS_SET_DONTCHECKMINMAX = 8 };
enum { RENDERFLAGS_EXTERNAL = 1 };

#endif
