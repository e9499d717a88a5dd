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

#ifdef _WIN32
// The Windows form of a member reference: code that takes the object where a member function
// takes it (in ecx, with the callee clearing the stack, on 32-bit Windows; as the first argument
// on 64-bit), and a class result through the pointer that follows the object, answered back.
#ifdef __i386__
#define HXF_MEMBER_CALL __attribute__((thiscall))
#else
#define HXF_MEMBER_CALL
#endif
template <auto member>
struct MemberCall;
template <class C, class R, class... A, R (C::*member)(A...)>
struct MemberCall<member> {
  static R HXF_MEMBER_CALL Value(C* self, A... args) { return (self->*member)(args...); }
  static R* HXF_MEMBER_CALL Object(C* self, R* result, A... args) {
    return new (result) R((self->*member)(args...));
  }
  static constexpr auto Entry() {
    if constexpr (__is_class(R))
      return &Object;
    else
      return &Value;
  }
};
// What the record holds for a member function.
template <auto member>
constexpr auto CommandRecordEntry() {
  return MemberCall<member>::Entry();
}
#else
template <auto member>
constexpr auto CommandRecordEntry() {
  return member;
}
#endif

Bool GeRegisterPlugin(int32 type, int32 id, const String& name, void* record, int32 size);
Bool RegisterCommandPlugin(int32 id, const String& name, int32 info, BaseBitmap* icon,
                           const String& help, CommandData* data);

// Fills a record for data as RegisterCommandPlugin hands it to the host.
void FillCommandRecord(CommandPluginRecord& record, int32 info, BaseBitmap* icon,
                       const String& help, CommandData* data);

#endif
