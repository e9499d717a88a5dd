// Resource sets, localized strings with "#" substitution, and the menu searches.
#include <filesystem>
#include <fstream>

#include "probe_fixture.h"
#include "scratch_folder.h"

// The probe's resource objects, seen from here only as handles.
class GeResource;

namespace {

class Strings : public ResourceProbeTest {
 protected:
  // The length of args decides which overload the probe calls. The buffer starts zeroed, so it
  // reads as an empty string if nothing is written to it.
  std::string load(int32 id, std::vector<const char*> args) {
    char out[512] = {};
    fn<void(int32, const char* const*, int32, char*, int32)>("probe_load")(
        id, args.data(), int32(args.size()), out, int32(sizeof out));
    return out;
  }
};

TEST_F(Strings, HashSubstitution) {
  ASSERT_TRUE(fn<Bool(const char*)>("probe_global_init")(fixture("fixture").c_str()));
  struct Case {
    int32 id;
    std::vector<const char*> args;
    std::string expected;
  };
  // Arguments go in one after another, each into the first # of the text so far. For string 3,
  // "a#b" gives "a#b and #"; its first # is now the inserted one, so "c" makes "acb and #". Too
  // few arguments leave a # standing, as in "Frame 3 of #", while more arguments than placeholders
  // give an empty string.
  const Case cases[] = {
      {1, {"3", "10"}, "Frame 3 of 10"}, {1, {"3"}, "Frame 3 of #"},    {2, {"x"}, ""},
      {3, {"a#b", "c"}, "acb and #"},    {4, {"a", "b", "c", "d"}, ""}, {1, {}, "Frame # of #"},
      {1, {"1", "2", "3"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(load(c.id, c.args), c.expected) << "string " << c.id << " with " << c.args.size();
}

TEST_F(Strings, EmptyBeforeInitialisationAndAfterRelease) {
  EXPECT_EQ(load(1, {}), "");
  // The plain load and the one with an argument are separate overloads, so both are tried without
  // a set, here and again after the release.
  EXPECT_EQ(load(1, {"3"}), "");
  ASSERT_TRUE(fn<Bool(const char*)>("probe_global_init")(fixture("fixture").c_str()));
  EXPECT_EQ(load(5, {"out"}), "Saved to out.");
  fn<void()>("probe_global_free")();
  EXPECT_EQ(load(1, {}), "");
  EXPECT_EQ(load(1, {"3"}), "");
  // Nothing may stay allocated after the release, neither by the set nor by the loads that found
  // no string.
  EXPECT_EQ(host.memory().liveBlocks(), 0);
  EXPECT_EQ(host.resources().liveSets(), 0);
}

// res is created after the base constructor has entered the probe, and this destructor runs before
// the base one, so the object is made and deleted while the base part of the fixture still stands.
class ResourceObject : public ResourceProbeTest {
 protected:
  GeResource* res = fn<GeResource*()>("probe_res_new")();
  ~ResourceObject() override { fn<void(GeResource*)>("probe_res_delete")(res); }
  Bool init(const std::string& folder) {
    return fn<Bool(GeResource*, const char*)>("probe_res_init")(res, folder.c_str());
  }
  std::string string(int32 id) { return text<GeResource*, int32>("probe_res_string", res, id); }
};

TEST_F(ResourceObject, ASecondInitKeepsTheFirstSet) {
  EXPECT_TRUE(init(fixture("fixture")));
  // The second Init answers true although it leaves the other folder unread: the single load event
  // and the unchanged string 2 show it.
  EXPECT_TRUE(init(fixture("other")));
  EXPECT_EQ(events("resource-load").size(), 1u);
  EXPECT_EQ(string(2), "No placeholder");
  // Reload reads the first folder again, the stored one.
  EXPECT_TRUE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  EXPECT_EQ(string(2), "No placeholder");
}

TEST_F(ResourceObject, AfterFreeInitAnswersFalseWithoutAskingTheHost) {
  EXPECT_TRUE(init(fixture("fixture")));
  fn<void(GeResource*)>("probe_res_free")(res);
  EXPECT_EQ(string(2), "");
  // The path went with the set: the layer answers itself, without asking the host.
  EXPECT_FALSE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  EXPECT_TRUE(events("resource-reload").empty());

  EXPECT_FALSE(init(fixture("fixture")));
  // Still the one load from the start: an Init after Free does not reach the host.
  EXPECT_EQ(events("resource-load").size(), 1u);
  // That Init stored the path again but loaded nothing: the host is asked and refuses.
  EXPECT_FALSE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  auto reloads = events("resource-reload");
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(reloads[0].fields["reloaded"], false);
}

TEST_F(ResourceObject, AReloadAsksTheHostWithTheStoredFolder) {
  EXPECT_TRUE(init(fixture("fixture")));
  EXPECT_TRUE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  auto reloads = events("resource-reload");
  ASSERT_EQ(reloads.size(), 1u);
  // The reload call passes no folder, so the path in the event can only be the one kept from Init.
  EXPECT_EQ(reloads[0].fields["folder"], fixture("fixture"));
  EXPECT_EQ(reloads[0].fields["reloaded"], true);
}

// A plug-in keeps the strings it loaded: after a reload each reads the new text in the store it
// had, one left out keeps its old text, and reloads lend no new stores.
TEST_F(ResourceObject, AReloadChangesTheLentStringsInPlace) {
  testing_support::ScratchFolder folder("reloaded-strings");
  const std::filesystem::path table = folder.path() / "res" / "strings.str";
  std::filesystem::create_directories(table.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the host reads it. Opening it truncates the file, so each call replaces the whole
  // table.
  const auto write = [&](const char* text) { std::ofstream(table) << text; };
  write("1 \"one\"\n2 \"two\"\n");
  ASSERT_TRUE(init(folder.path().string()));
  // The address travels as const void* because the probe's String type is not known here. It is
  // compared, or handed back to the probe to be read.
  auto lent = [&](int32 id) {
    return fn<const void*(GeResource*, int32)>("probe_res_lent")(res, id);
  };
  auto read = [&](const void* s) { return text<const void*>("probe_lent_text", s); };
  const void* one = lent(1);
  const void* two = lent(2);
  // The new table covers three cases at once: 1 changes its text, 2 is gone and 3 is new.
  write("1 \"uno\"\n3 \"tres\"\n");
  ASSERT_TRUE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  EXPECT_EQ(read(one), "uno");
  EXPECT_EQ(read(two), "two");
  // The kept pointer to string 2 still reads "two", but a fresh load no longer finds the
  // identifier and answers empty.
  EXPECT_EQ(string(2), "");
  // String 3 is first lent after a reload. The three further reloads below must leave its address,
  // and that of string 1, as they are.
  const void* three = lent(3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  EXPECT_EQ(lent(1), one);
  EXPECT_EQ(lent(3), three);
  EXPECT_EQ(read(three), "tres");
}

TEST_F(ResourceObject, AMissingOrMalformedSetLoadsNothingAndSaysWhere) {
  EXPECT_FALSE(init(fixture("nowhere")));
  auto errors = events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].fields["text"].get<std::string>().find("strings.str: cannot be read"),
            std::string::npos);

  // A fresh object keeps this case independent of whatever the failed Init left in res.
  GeResource* second = fn<GeResource*()>("probe_res_new")();
  EXPECT_FALSE(
      fn<Bool(GeResource*, const char*)>("probe_res_init")(second, fixture("broken").c_str()));
  errors = events("error");
  // The event list keeps growing through the test, so the new error is the second entry, after the
  // one for the missing folder.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].fields["text"].get<std::string>().find(
                "strings.str:2: the text has no closing quote"),
            std::string::npos)
      << errors[1].fields["text"];
  // The fixture deletes only res, so this object has to go by hand.
  fn<void(GeResource*)>("probe_res_delete")(second);
}

TEST_F(ResourceObject, TheGlobalSetIsNeverFreed) {
  EXPECT_TRUE(fn<Bool(GeResource*)>("probe_res_init_global")(res));
  EXPECT_TRUE(fn<Bool(GeResource*)>("probe_res_reload")(res));
  fn<void(GeResource*)>("probe_res_free")(res);
  // The check comes before the fixture deletes res, so it covers the explicit Free alone.
  EXPECT_TRUE(events("resource-free").empty());
}

class MenuSearch : public ResourceProbeTest {
 protected:
  static hexaform::Variant text(const char* t) {
    return hexaform::Variant(hexaform::textFromBytes(t));
  }
  // The identifier is stored under 4. With null the entry is left out, which gives a sub-menu
  // without a name.
  static hexaform::Container sub(const char* identifier) {
    hexaform::Container c;
    if (identifier) c.add(4, text(identifier));
    return c;
  }
  // M_EDITOR: a sub-menu "IDM_TOOLS" that holds, under 5, a sub-menu holding a sub-menu "IDM_DEEP"
  // with the command "PLUGIN_CMD_42"; a plain command at the top.
  void buildMenus() {
    // The menus are built from the inside out: each level is complete before it is wrapped into a
    // Variant for the next, so nothing has to be added to a container already handed on.
    hexaform::Container deep = sub("IDM_DEEP");
    deep.add(3, text("PLUGIN_CMD_42"));
    hexaform::Container middle = sub(nullptr);
    middle.add(1, hexaform::Variant(deep));
    hexaform::Container tools = sub("IDM_TOOLS");
    // The other sub-menus go in under 1. This one sits under 5, so finding PLUGIN_CMD_42 also
    // shows that the search descends through that entry.
    tools.add(5, hexaform::Variant(middle));
    hexaform::Container editor;
    editor.add(3, text("PLUGIN_CMD_7"));
    editor.add(1, hexaform::Variant(tools));
    host.menus().set("M_EDITOR", editor);
  }
  Bool search(const char* command) {
    return fn<Bool(const char*, const char*)>("probe_search_menu")("M_EDITOR", command);
  }
};

TEST_F(MenuSearch, CommandsAreFoundAtAnyDepth) {
  buildMenus();
  EXPECT_TRUE(search("PLUGIN_CMD_42"));
  EXPECT_TRUE(search("PLUGIN_CMD_7"));
  EXPECT_FALSE(search("PLUGIN_CMD_43"));
  // The command exists in M_EDITOR, so the miss comes from the menu name, which was not set.
  EXPECT_FALSE(fn<Bool(const char*, const char*)>("probe_search_menu")("M_NONE", "PLUGIN_CMD_7"));
}

TEST_F(MenuSearch, PluginMenusAreFoundAtTheTopLevelOnly) {
  buildMenus();
  EXPECT_TRUE(fn<Bool(const char*)>("probe_search_plugin_menu")("IDM_TOOLS"));
  // IDM_DEEP lies two sub-menus below the top level and is not found, although a command search
  // reaches the same depth.
  EXPECT_FALSE(fn<Bool(const char*)>("probe_search_plugin_menu")("IDM_DEEP"));
  // The sub-menu search matches a plain command at the top as well as a sub-menu's identifier, and
  // it does not descend either.
  EXPECT_TRUE(fn<Bool(const char*)>("probe_search_plugin_sub_menu")("PLUGIN_CMD_7"));
  EXPECT_TRUE(fn<Bool(const char*)>("probe_search_plugin_sub_menu")("IDM_TOOLS"));
  EXPECT_FALSE(fn<Bool(const char*)>("probe_search_plugin_sub_menu")("PLUGIN_CMD_42"));
}

TEST_F(MenuSearch, TheEditorMenuListsTheRegisteredCommands) {
  // buildMenus is not called here, so what the searches find comes from the host's own menu and
  // not from the one built by hand.
  fn<void()>("probe_update_menus")();
  EXPECT_TRUE(search("PLUGIN_CMD_12255"));
  EXPECT_TRUE(fn<Bool(const char*)>("probe_search_plugin_menu")("IDM_PLUGINS"));
}

// A description registered without a set of its own takes the plug-in's global set.
TEST_F(MenuSearch, DescriptionsRegisterWithTheGlobalSet) {
  EXPECT_TRUE(fn<Bool(int32, const char*)>("probe_register_description")(1000, "Orocam"));
  ASSERT_TRUE(fn<Bool(const char*)>("probe_global_init")(fixture("fixture").c_str()));
  EXPECT_TRUE(fn<Bool(int32, const char*)>("probe_register_description")(1001, "Orocam 2"));
  auto registered = events("register-description");
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_EQ(registered[0].fields["name"], "Orocam");
  EXPECT_EQ(registered[0].fields["resource"], "") << "no global set is loaded yet";
  // The same call as before now records the folder of the global set, since the set was loaded
  // between the two registrations.
  EXPECT_EQ(registered[1].fields["resource"], fixture("fixture"));
  fn<void()>("probe_global_free")();
}

}  // namespace
