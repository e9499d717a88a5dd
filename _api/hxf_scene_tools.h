// Modelling, tools, managers, scripts and movies of the host's scene.
#ifndef HXF_SCENE_TOOLS_H
#define HXF_SCENE_TOOLS_H

#include "hxf_container.h"
#include "hxf_filename.h"
#include "hxf_handle.h"
#include "hxf_string.h"

// Runs a modelling command on object of doc with its settings; false when it did not apply.
Bool SendModelingCommand(int32 command, BaseDocument* doc, BaseObject* object,
                         const BaseContainer& settings);
// A new object of the type inserted under parent (or at the top) of doc, or null.
BaseObject* InsertCreateObject(BaseDocument* doc, int32 type, BaseObject* parent = nullptr);
// The names of object and tag types, and the types of names (0 when unknown).
String GetObjectName(int32 type);
String GetTagName(int32 type);
int32 GetObjectType(const String& name);
int32 GetTagType(const String& name);
// The live settings of a tool in doc, or null.
BaseContainer* GetToolPluginData(BaseDocument* doc, int32 id);
Bool GeIsActiveToolEnabled();
// Shows the node in the manager that lists it; false when none does.
Bool FindInManager(BaseList2D* node);
// Renders the views' contents in the editor, within x1, y1 to x2, y2.
void StartEditorRender(Bool activeOnly, Bool raBreak, int32 x1, int32 y1, int32 x2, int32 y2);
// The head of a new script of a type, and the identifier of a script file (0: none).
String GetScriptHead(int32 type);
int32 GetDynamicScriptID(const Filename& script);

#endif
