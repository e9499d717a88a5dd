// A test plug-in made of the layer, with a C face over the general group's further families,
// so that tests drive them inside a loaded library as a plug-in calls them.
#include "hxf_background.h"
#include "hxf_clipboard.h"
#include "hxf_interface.h"
#include "hxf_network.h"
#include "hxf_os.h"
#include "hxf_preferences.h"
#include "hxf_scene_tools.h"
#include "hxf_shortcuts.h"
#include "hxf_system.h"

// C linkage keeps the plain name that tests look up as a string, and default visibility exports it
// even where the library hides its symbols. The lookup does not check the signature, so a changed
// parameter list must be changed in the test's call as well.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

void TextOf(const String& s, char* buffer, int32 size) { s.GetText(buffer, size); }

// Kinds of the values a test formats.
enum { VALUE_LONG = 0, VALUE_REAL = 1, VALUE_TIME = 2 };

// Tests pass numbers as double and the kind picks the type that is formatted. A long drops its
// fraction (7.9 becomes 7), a time takes the value as seconds, and a kind other than those two
// becomes a real.
GeData ValueOf(int32 kind, double value) {
  if (kind == VALUE_LONG) return GeData(int32(value));
  if (kind == VALUE_TIME) return GeData(BaseTime(value));
  return GeData(value);
}

// A plug-in or address of 0 is left out of the container instead of being stored as 0, so the
// entry is absent and a reader gets its own default for it.
BaseContainer ShortcutOf(int32 qualifier, int32 key, int32 plugin, int32 address) {
  BaseContainer s;
  s.SetLong(SHORTCUT_QUALIFIER, qualifier);
  s.SetLong(SHORTCUT_KEY, key);
  if (plugin) s.SetLong(SHORTCUT_PLUGINID, plugin);
  if (address) s.SetLong(SHORTCUT_ADDRESS, address);
  return s;
}

}  // namespace

// Has to run before the other entries, since the layer reaches the host through this table. The
// fixture calls it in its constructor.
PROBE int32 gprobe_init(void* table) { return InitOS(table); }

// The system and number formats.
PROBE void gprobe_line_end(char* buffer, int32 size) { TextOf(GeGetLineEnd(), buffer, size); }
PROBE void gprobe_degree_char(char* buffer, int32 size) { TextOf(GeGetDegreeChar(), buffer, size); }
PROBE void gprobe_percent_char(char* buffer, int32 size) {
  TextOf(GeGetPercentChar(), buffer, size);
}
PROBE int32 gprobe_default_fps() { return GeGetDefaultFPS(); }
PROBE int32 gprobe_current_os() { return GeGetCurrentOS(); }
PROBE int32 gprobe_byte_order() { return GeGetByteOrder(); }
PROBE int32 gprobe_system_info() { return GeGetSystemInfo(); }

// The extension is written to the buffer whether or not the index was found, and isDefault goes
// straight to the layer.
PROBE Bool gprobe_language(int32 index, char* buffer, int32 size, Bool* isDefault) {
  String extension;
  Bool found = GeGetLanguage(index, &extension, isDefault);
  TextOf(extension, buffer, size);
  return found;
}

PROBE Bool gprobe_environment(const char* name, char* buffer, int32 size) {
  // Preset so that a test can tell a value the call left alone from one it set to an empty text.
  String value("unchanged");
  Bool found = GetSystemEnvironmentVariable(String(name), value);
  TextOf(value, buffer, size);
  return found;
}

PROBE int32 gprobe_command_line(int32 index, const char** arg) {
  // Starts at -1 with a null array: if the call fills in nothing, index 0 is not below argc, the
  // array is not read and the answer is -1. The pointer handed out points to the argument itself,
  // not to a copy.
  int32 argc = -1;
  const char* const* argv = nullptr;
  GetCommandLineArgs(argc, argv);
  *arg = index < argc ? argv[index] : nullptr;
  return argc;
}

// The caller supplies the leading bytes itself, with their count, next to the path.
PROBE int32 gprobe_identify(const char* path, const UChar* probe, int32 size) {
  return GeIdentifyFile(Filename(path), probe, size);
}

PROBE void gprobe_format(int32 kind, double value, int32 format, int32 fps, Bool unit, char* buffer,
                         int32 size) {
  // The frame rate and the unit flag are passed on for each kind of value, so a test gives them
  // even where they have no bearing on the result.
  TextOf(FormatNumber(ValueOf(kind, value), format, fps, unit), buffer, size);
}

// The kind of the number read, and its value (a time in seconds).
PROBE int32 gprobe_parse(const char* text, int32 format, int32 fps, double* value) {
  GeData number = StringToNumber(String(text), format, fps);
  // The getter has to match the type that was parsed, so the type is looked at first. A long of 25
  // comes back as 25.0. Other types give 0.0, and the returned type is what tells that from a text
  // that really said 0.
  switch (number.GetType()) {
    case GEDATA_LONG:
      *value = number.GetLong();
      break;
    case GEDATA_REAL:
      *value = number.GetReal();
      break;
    case GEDATA_TIME:
      *value = number.GetTime().Get();
      break;
    default:
      *value = 0.0;
  }
  return number.GetType();
}

// The clipboard.
PROBE Bool gprobe_clipboard_copy(const char* text, int32 owner) {
  return CopyToClipboard(String(text), owner);
}
PROBE Bool gprobe_clipboard_text(char* buffer, int32 size) {
  // Same preset as for the environment variable: the buffer shows "unchanged" when the clipboard
  // had no text to give.
  String text("unchanged");
  Bool found = GetStringFromClipboard(&text);
  TextOf(text, buffer, size);
  return found;
}
PROBE int32 gprobe_clipboard_type() { return GetClipboardType(); }
PROBE int32 gprobe_clipboard_owner() { return GetHXFClipboardOwner(); }

// Shortcuts.
PROBE Bool gprobe_shortcut_add(int32 qualifier, int32 key, int32 plugin, int32 address) {
  return AddShortcut(ShortcutOf(qualifier, key, plugin, address));
}
PROBE int32 gprobe_shortcut_count() { return GetShortcutCount(); }
PROBE Bool gprobe_shortcut_remove(int32 index) { return RemoveShortcut(index); }
// The shortcut's qualifier, key, command and address; the container's identifier answered.
PROBE int32 gprobe_shortcut_get(int32 index, int32* fields) {
  // The caller's array needs room for four values. An entry the shortcut lacks reads as -1, which
  // keeps it apart from a stored 0.
  BaseContainer s = GetShortcut(index);
  fields[0] = s.GetLong(SHORTCUT_QUALIFIER, -1);
  fields[1] = s.GetLong(SHORTCUT_KEY, -1);
  fields[2] = s.GetLong(SHORTCUT_PLUGINID, -1);
  fields[3] = s.GetLong(SHORTCUT_ADDRESS, -1);
  // The answer is the data type of the entry under SHORTCUT_KEY, asked in the same way as
  // gprobe_memory_stat does.
  return s.GetType(SHORTCUT_KEY);
}
PROBE int32 gprobe_shortcut_find(int32 qualifier, int32 key, int32 address, int32* ids, int32 max) {
  // Passes 0 for the plug-in, so ShortcutOf leaves the command out and the search goes by
  // qualifier, key and, when it is not 0, address. The caller's array needs room for max results.
  return FindShortcuts(ShortcutOf(qualifier, key, 0, address), ids, max);
}
PROBE int32 gprobe_shortcut_find_id(int32 plugin, int32* indices, int32 max) {
  return FindShortcutsFromID(plugin, indices, max);
}
PROBE Bool gprobe_shortcut_save(const char* path) { return SaveShortcutSet(Filename(path)); }
PROBE Bool gprobe_shortcut_load(const char* path, Bool add) {
  return LoadShortcutSet(Filename(path), add);
}

// Network connections and mail.
PROBE void* gprobe_ip_listen(uint32 address, int32 port, int32 timeout, Bool dontWait,
                             int32* error) {
  // Connections cross the C face as void*, so tests treat them as plain handles. The entries below
  // cast them back, and so must be given pointers that came from these calls.
  return GeIpOpenListener(address, port, timeout, dontWait, error);
}
PROBE void* gprobe_ip_accept(void* listener, int32* error) {
  return GeIpWaitForIncoming(static_cast<IpConnection*>(listener), error);
}
PROBE void* gprobe_ip_connect(const char* address, int32 initialTimeout, int32 timeout,
                              int32* error) {
  // The fourth argument is fixed at false; a test chooses the two timeouts.
  return GeIpOpenOutgoing(address, initialTimeout, timeout, false, error);
}
PROBE int64 gprobe_ip_send(void* c, const void* bytes, int64 size) {
  return GeIpSendBytes(static_cast<IpConnection*>(c), bytes, size);
}
PROBE int64 gprobe_ip_read(void* c, void* bytes, int64 size) {
  return GeIpReadBytes(static_cast<IpConnection*>(c), bytes, size);
}
PROBE int64 gprobe_ip_available(void* c) {
  return GeIpBytesInInputBuffer(static_cast<IpConnection*>(c));
}
PROBE Bool gprobe_ip_host_addr(void* c, char* buffer, int32 size) {
  return GeIpGetHostAddr(static_cast<IpConnection*>(c), buffer, size);
}
PROBE Bool gprobe_ip_remote_addr(void* c, char* buffer, int32 size) {
  return GeIpGetRemoteAddr(static_cast<IpConnection*>(c), buffer, size);
}
// Both answer the caller's pointer as the close left it.
PROBE void* gprobe_ip_close(void* c) {
  // The close takes its pointer by reference and may change it. Here that is a local copy, so the
  // caller's own variable keeps the old value, and the returned pointer is the way to see what the
  // close did.
  IpConnection* ipc = static_cast<IpConnection*>(c);
  GeIpCloseConnection(ipc);
  return ipc;
}
PROBE void* gprobe_ip_kill(void* c) {
  IpConnection* ipc = static_cast<IpConnection*>(c);
  GeIpKillConnection(ipc);
  return ipc;
}
// Ends waits in progress in the host, such as an accept on another thread; NetworkTest relies on
// this.
PROBE void gprobe_stop_all_threads() { StopAllThreads(); }
PROBE Bool gprobe_mail_available() { return SendMailAvailable(); }
PROBE Bool gprobe_send_mail(const char* subject, const char* to, const char* body,
                            const char* attachment) {
  return SendMail(String(subject), String(to), String(body), Filename(attachment));
}

// Preferences.
PROBE void gprobe_view_color(int32 id, double* rgb) {
  // Colours cross as three doubles in the order x, y, z, so the caller's array needs room for
  // three.
  LVector c = GetViewColor(id);
  rgb[0] = c.x;
  rgb[1] = c.y;
  rgb[2] = c.z;
}
PROBE void gprobe_set_view_color(int32 id, const double* rgb) {
  SetViewColor(id, LVector{rgb[0], rgb[1], rgb[2]});
}
PROBE Bool gprobe_set_texture_path(int32 index, const char* path) {
  return SetGlobalTexturePath(index, Filename(path));
}
PROBE void gprobe_texture_path(int32 index, char* buffer, int32 size) {
  TextOf(GetGlobalTexturePath(index).GetString(), buffer, size);
}
PROBE Bool gprobe_generate_texture_path(const char* document, const char* texture,
                                        const char* suggested, char* buffer, int32 size) {
  Filename found;
  Bool ok = GenerateTexturePath(Filename(document), Filename(texture), Filename(suggested), &found);
  // Written even when no path was found, so the buffer then shows what the call left in the
  // Filename.
  TextOf(found.GetString(), buffer, size);
  return ok;
}
PROBE Bool gprobe_in_search_path(const char* texture, const char* document) {
  return IsInSearchPath(Filename(texture), Filename(document));
}
PROBE Bool gprobe_set_plugin_data(int32 id, int32 key, int32 value, Bool add) {
  // Sends a container with a single entry. The add flag goes on unchanged, so a test can compare
  // both ways of setting.
  BaseContainer data;
  data.SetLong(key, value);
  return SetWorldPluginData(id, data, add);
}
PROBE int32 gprobe_plugin_data(int32 id, int32 key) {
  // A missing key reads as -1, so a test should not store -1 as its value.
  return GetWorldPluginData(id).GetLong(key, -1);
}
PROBE void gprobe_world_instance_set(int32 key, int32 value) {
  // Writes through the pointer to the container itself; no call to set it follows.
  GetWorldContainerInstance()->SetLong(key, value);
}

// Entries whose concern the host does not have: their neutral results.
PROBE void* gprobe_insert_create_object(int32 type) {
  return InsertCreateObject(nullptr, type, nullptr);
}
PROBE int32 gprobe_object_type(const char* name) { return GetObjectType(String(name)); }
PROBE Bool gprobe_choose_color(double* rgb) {
  // The colour goes in and comes back out whatever the answer is, so a test can check that a
  // refused choice left it as it was.
  LVector c{rgb[0], rgb[1], rgb[2]};
  Bool picked = GeChooseColor(&c, 0);
  rgb[0] = c.x;
  rgb[1] = c.y;
  rgb[2] = c.z;
  return picked;
}

// The interface, journaled by a host without windows.
PROBE void gprobe_show_mouse(int32 mode) { GeShowMouse(mode); }
PROBE void gprobe_open_html(const char* address) { GeOpenHTML(String(address)); }
PROBE Bool gprobe_draw_views(int32 flags) { return DrawViews(flags); }
PROBE void gprobe_error_string_dialog(int32 range, double low, double high, int32 format) {
  ErrorStringDialog(range, low, high, format);
}
PROBE double gprobe_memory_stat(int32 key) {
  BaseContainer stat;
  GeGetMemoryStat(stat);
  // A statistic may be stored as a long or a real, so its type decides which getter reads it. A
  // key that is absent takes the real branch and answers -1, which no count or size can be.
  return stat.GetType(key) == GEDATA_LONG ? stat.GetLong(key, -1) : stat.GetReal(key, -1);
}
