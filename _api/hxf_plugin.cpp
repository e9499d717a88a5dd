/*
 * Packs a command plug-in's values and member references into a byte record and hands it to the
 * host. RegisterCommandPlugin builds the record on its stack, FillCommandRecord places each item
 * at its kCommandRecord offset, and GeRegisterPlugin passes the bytes through t_HXFOS, so InitOS
 * must have run. The CommandData bodies answer for whatever a command does not override.
 */
#include "hxf_plugin.h"

#include <string.h>

#include "hxf_os.h"

void BaseData::Destructor() {
  BaseData* self = this;
  if (self) delete self;
}

Bool CommandData::Execute(BaseDocument*) { return true; }
Bool CommandData::ExecuteSubID(BaseDocument*, int32) { return false; }
int32 CommandData::GetState(BaseDocument*) { return COMMAND_STATE_ENABLED; }
Bool CommandData::GetSubContainer(BaseDocument*, BaseContainer&) { return false; }
Bool CommandData::RestoreLayout(void*) { return true; }
String CommandData::GetScriptName() { return String(); }
Bool CommandData::Message(int32, void*) { return true; }

namespace {
// Writes sizeof(T) bytes, so the argument's type must match the field's width: an int32 fills four
// bytes.
template <class T>
void Put(CommandPluginRecord& record, int32 offset, T value) {
  memcpy(record.bytes + offset, &value, sizeof value);
}

template <auto member>
void PutEntry(CommandPluginRecord& record, int32 offset) {
  constexpr auto entry = CommandRecordEntry<member>();
  static_assert(sizeof entry == kMemberRefSize, "a member reference of the host's form");
  Put(record, offset, entry);
}
}  // namespace

void FillCommandRecord(CommandPluginRecord& record, int32 info, BaseBitmap* icon,
                       const String& help, CommandData* data) {
  // Bytes that no Put below covers reach the host as zero.
  memset(record.bytes, 0, sizeof record.bytes);
  const CommandRecordLayout& at = kCommandRecord;
  Put(record, at.info, info);
  PutEntry<&BaseData::Destructor>(record, at.destructor);
  Put(record, at.data, data);
  // Stores the address, not the text: help must outlive every use of the record.
  Put(record, at.help, &help);
  Put(record, at.icon, icon);
  // Execute is virtual, so a call through this entry reaches the override of data's class.
  PutEntry<&CommandData::Execute>(record, at.execute);
  PutEntry<&CommandData::GetState>(record, at.getState);
  PutEntry<&CommandData::RestoreLayout>(record, at.restoreLayout);
  PutEntry<&CommandData::GetScriptName>(record, at.getScriptName);
  PutEntry<&CommandData::GetSubContainer>(record, at.getSubContainer);
  PutEntry<&CommandData::ExecuteSubID>(record, at.executeSubId);
  PutEntry<&CommandData::Message>(record, at.message);
}

Bool GeRegisterPlugin(int32 type, int32 id, const String& name, void* record, int32 size) {
  return t_HXFOS->general->RegisterPlugin(HOST_API_LEVEL, type, id, name.Store(), record, size);
}

Bool RegisterCommandPlugin(int32 id, const String& name, int32 info, BaseBitmap* icon,
                           const String& help, CommandData* data) {
  if (!data) return false;
  CommandPluginRecord record;
  FillCommandRecord(record, info, icon, help, data);
  return GeRegisterPlugin(PLUGINTYPE_COMMAND, id, name, record.bytes, int32(sizeof record.bytes));
}
