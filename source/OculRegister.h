// The registration every Oculane command shares.
#ifndef OCUL_REGISTER_H
#define OCUL_REGISTER_H

#include "../_api/hxf_plugin.h"
#include "../_api/hxf_resource.h"

// Registers a new T under id with its menu name and help text from the string table. A
// missing name means the command is simply not offered.
template <class T>
Bool RegisterOculCommand(int32 id, int32 nameId, int32 helpId) {
  String name = GeLoadString(nameId);
  if (name.GetLength() == 0) return true;
  T* command = NewObj<T>();
  const String& help = GeLoadString(helpId);
  return RegisterCommandPlugin(id, name, 0, nullptr, help, command);
}

#endif
