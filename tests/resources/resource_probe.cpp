// A test plug-in with a C face over the layer's resources, strings, menus and commands.
#include <string.h>

#include "hxf_container.h"
#include "hxf_gedata.h"
#include "hxf_general.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_pmain.h"
#include "hxf_resource.h"

// C linkage keeps the names unmangled, so the tests can ask for an entry by its plain name, and
// default visibility exports it even from a build that hides symbols. Such a name carries no
// types: the signature a test writes in fn<...> has to match the definition here by hand.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {
// Text leaves the probe through a buffer the caller owns, with its full size in bytes given beside
// it, so no String object has to cross the C interface.
void CopyOut(const String& s, char* out, int32 size) { s.GetText(out, size, 0); }
}  // namespace

PROBE int32 probe_init(void* table) { return InitOS(table); }

// The global resource object.
PROBE Bool probe_global_init(const char* folder) { return resource.Init(Filename(folder)); }
PROBE void probe_global_free() { FreeResource(); }
// The count selects the GeLoadString overload, so a test reaches each arity through one entry.
// With count 0 args is not read and may be null, as the data of an empty vector can be.
PROBE void probe_load(int32 id, const char* const* args, int32 count, char* out, int32 size) {
  String p[4];
  // The second bound keeps the loop inside p: arguments after the fourth are dropped, and a larger
  // count falls to the default case with the first four.
  for (int32 i = 0; i < count && i < 4; ++i) p[i] = String(args[i]);
  switch (count) {
    case 0:
      CopyOut(GeLoadString(id), out, size);
      break;
    case 1:
      CopyOut(GeLoadString(id, p[0]), out, size);
      break;
    case 2:
      CopyOut(GeLoadString(id, p[0], p[1]), out, size);
      break;
    case 3:
      CopyOut(GeLoadString(id, p[0], p[1], p[2]), out, size);
      break;
    default:
      CopyOut(GeLoadString(id, p[0], p[1], p[2], p[3]), out, size);
      break;
  }
}

// A resource object of the test's own.
PROBE GeResource* probe_res_new() { return NewObj<GeResource>(); }
// Pairs with the NewObj in probe_res_new. The tests know GeResource only as an incomplete type, so
// they have to come back here to destroy one.
PROBE void probe_res_delete(GeResource* r) { DeleteObj(r); }
PROBE Bool probe_res_init(GeResource* r, const char* folder) { return r->Init(Filename(folder)); }
PROBE Bool probe_res_init_global(GeResource* r) { return r->InitAsGlobal(); }
PROBE Bool probe_res_reload(GeResource* r) { return r->ReloadResource(); }
PROBE void probe_res_free(GeResource* r) { r->Free(); }
PROBE void probe_res_string(GeResource* r, int32 id, char* out, int32 size) {
  CopyOut(r->LoadString(id), out, size);
}
// A string as a plug-in may keep it: the reference LoadString answers.
PROBE const String* probe_res_lent(GeResource* r, int32 id) { return &r->LoadString(id); }
// The string is read at the time of this call, so a pointer kept from probe_res_lent shows what
// its store holds now, not what it held when it was lent.
PROBE void probe_lent_text(const String* s, char* out, int32 size) { CopyOut(*s, out, size); }

// Menus.
PROBE Bool probe_search_menu(const char* menu, const char* command) {
  return SearchMenuResource(GetMenuResource(String(menu)), String(command));
}
PROBE Bool probe_search_plugin_menu(const char* identifier) {
  return SearchPluginMenuResource(String(identifier)) != nullptr;
}
PROBE Bool probe_search_plugin_sub_menu(const char* identifier) {
  return SearchPluginSubMenuResource(String(identifier)) != nullptr;
}
PROBE void probe_update_menus() { UpdateMenus(); }
// No resource set is passed on, which leaves the choice of set to the layer.
PROBE Bool probe_register_description(int32 id, const char* name) {
  return RegisterDescription(id, String(name));
}

// Commands and messages.
PROBE void probe_call_command(int32 id) { CallCommand(id, 7); }
// The command message that runs a command, sent through the table's entry: the entry's answer.
PROBE Bool probe_send_run_command(int32 id) {
  BaseContainer request(COMMAND_RUN);
  request.SetLong(COMMAND_RUN, id);
  GeData answer;
  // This keeps the entry's own return value; what the command left in answer is released unread.
  const Bool sent =
      t_HXFOS->general->SendCoreMessage(COMMAND_MESSAGE, request.Store(), 0, answer.Store());
  answer.Free();
  return sent;
}
PROBE Bool probe_command_enabled(int32 id) { return IsCommandEnabled(id); }
PROBE Bool probe_command_checked(int32 id) { return IsCommandChecked(id); }
PROBE void probe_command_name(int32 id, char* out, int32 size) {
  CopyOut(GetCommandName(id), out, size);
}
PROBE void probe_command_help(int32 id, char* out, int32 size) {
  CopyOut(GetCommandHelp(id), out, size);
}
PROBE int32 probe_machine_features_cores() { return GetMachineFeatures().GetLong(1, -1); }
PROBE void probe_console_out(const char* text) { GeConsoleOut(String(text)); }
PROBE void probe_message(int32 id, const char* p1) { MessageDialog(id, String(p1)); }
PROBE Bool probe_question(int32 id, const char* p1, const char* p2) {
  return QuestionDialog(id, String(p1), String(p2));
}
