// Plug-in data objects, command plug-ins and their registration record.
#ifndef HXF_PLUGIN_H
#define HXF_PLUGIN_H

#include "hxf_container.h"
#include "hxf_memory.h"
#include "hxf_string.h"

class BaseDocument;
class BaseBitmap;

class BaseData {
 public:
  virtual ~BaseData() {}
  // Entry the host invokes to dispose of a data object; a null object is left alone.
  void Destructor();
};

class CommandData : public BaseData {
 public:
  virtual Bool Execute(BaseDocument* doc);
  virtual Bool ExecuteSubID(BaseDocument* doc, int32 id);
  virtual int32 GetState(BaseDocument* doc);
  virtual Bool GetSubContainer(BaseDocument* doc, BaseContainer& container);
  virtual Bool RestoreLayout(void* layout);
  virtual String GetScriptName();
  virtual Bool Message(int32 type, void* data);
};

// The host's fixed-size command registration structure.
struct CommandPluginRecord {
  alignas(void*) UChar bytes[kCommandRecord.size];
};

Bool GeRegisterPlugin(int32 type, int32 id, const String& name, void* record, int32 size);
Bool RegisterCommandPlugin(int32 id, const String& name, int32 info, BaseBitmap* icon,
                           const String& help, CommandData* data);

// Fills a record for data as RegisterCommandPlugin hands it to the host.
void FillCommandRecord(CommandPluginRecord& record, int32 info, BaseBitmap* icon,
                       const String& help, CommandData* data);

#endif
