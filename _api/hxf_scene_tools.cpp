/*
 * Forwards modelling commands, object creation, type names, tool settings and script queries to
 * the host's general table. Documents and objects are converted to host nodes on the way in, and a
 * created node is converted back to a BaseObject handle.
 */
#include "hxf_scene_tools.h"

#include "hxf_os.h"

Bool SendModelingCommand(int32 command, BaseDocument* doc, BaseObject* object,
                         const BaseContainer& settings) {
  return t_HXFOS->general->SendModelingCommand(command, HxfNodeOf(doc), HxfNodeOf(object),
                                               settings.Store());
}

BaseObject* InsertCreateObject(BaseDocument* doc, int32 type, BaseObject* parent) {
  return HxfHandleOf<BaseObject>(
      t_HXFOS->general->InsertCreateObject(HxfNodeOf(doc), type, HxfNodeOf(parent)));
}

String GetObjectName(int32 type) {
  // The host writes the name into this value through Store(); GetTagName and GetScriptHead return
  // their text the same way.
  String name{HxfHostBuilt{}};
  t_HXFOS->general->GetObjectName(type, name.Store());
  return name;
}

String GetTagName(int32 type) {
  String name{HxfHostBuilt{}};
  t_HXFOS->general->GetTagName(type, name.Store());
  return name;
}

int32 GetObjectType(const String& name) { return t_HXFOS->general->GetObjectType(name.Store()); }
int32 GetTagType(const String& name) { return t_HXFOS->general->GetTagType(name.Store()); }

BaseContainer* GetToolPluginData(BaseDocument* doc, int32 id) {
  // Only the pointer type changes, so edits act on the tool's settings in the document directly.
  return reinterpret_cast<BaseContainer*>(t_HXFOS->general->GetToolPluginData(HxfNodeOf(doc), id));
}

Bool GeIsActiveToolEnabled() { return t_HXFOS->general->IsActiveToolEnabled(); }
Bool FindInManager(BaseList2D* node) { return t_HXFOS->general->FindInManager(HxfNodeOf(node)); }

// The corners are passed on unchanged, as two points and not as a position with a size.
void StartEditorRender(Bool activeOnly, Bool raBreak, int32 x1, int32 y1, int32 x2, int32 y2) {
  t_HXFOS->general->StartEditorRender(activeOnly, raBreak, x1, y1, x2, y2);
}

String GetScriptHead(int32 type) {
  String head{HxfHostBuilt{}};
  t_HXFOS->general->GetScriptHead(type, head.Store());
  return head;
}

int32 GetDynamicScriptID(const Filename& script) {
  return t_HXFOS->general->GetDynamicScriptID(script.Store());
}
