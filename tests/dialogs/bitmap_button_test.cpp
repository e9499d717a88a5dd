// The image button: the layer reaches it through the host's bitmap-button library, checking
// that the library is long enough for each operation.
#include <cstddef>
#include <filesystem>

#include "image/bitmap.h"
#include "image/image_files.h"
#include "layer_fixture.h"

namespace {

namespace fs = std::filesystem;
constexpr int32 kButton = 40001;
constexpr int32 kStandIn = 1999479;  // where a test publishes its own bitmap-button library

// A library of the test's own, with the calls it received.
int bitmapCalls = 0, fileCalls = 0, iconCalls = 0;
Bool countBitmap(HxfGadget*, HxfBitmap*, Bool, Bool) { return ++bitmapCalls, true; }
Bool countFile(HxfGadget*, const HxfFilenameStore*, Bool) { return ++fileCalls, true; }
Bool countIcon(HxfGadget*, HxfIconData*, Bool) { return ++iconCalls, true; }

// The group that was in the table before publishStandIn swapped it. findStandIn has to go through
// this pointer, because table.general by then leads back to findStandIn itself.
const HxfGeneralGroup* hostGeneral = nullptr;
// Lookups of the bitmap-button library find the stand-in.
HxfRegistry* findStandIn(int32 id, int32 type) {
  return hostGeneral->RegistryFind(id == CUSTOMGUI_BITMAPBUTTON ? kStandIn : id, type);
}

// Each test starts with an open non-modal dialog holding one bitmap button. The host's own library
// serves that button unless the test calls publishStandIn.
class BitmapButtonTest : public DialogLayerTest {
 protected:
  BitmapButtonTest() {
    // The counters are globals and outlive a fixture, so they are cleared here for the exact
    // counts in the tests to hold in any order.
    bitmapCalls = fileCalls = iconCalls = 0;
    EXPECT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
    button = fn<HxfGadget*(void*, int32, int32)>("probe_add_custom")(dialog, kButton,
                                                                     CUSTOMGUI_BITMAPBUTTON);
  }

  // Publishes a library that ends after `lastEntry` and has lookups find it.
  void publishStandIn(size_t end) {
    // `end` is a length in bytes. The entries past it are still filled in below, so a layer that
    // ignored the length would show up as a counted call.
    standIn.header = {1, int32(end)};
    standIn.SetImageBitmap = &countBitmap;
    standIn.SetImageFile = &countFile;
    standIn.SetImageIcon = &countIcon;
    host.registry().add(kStandIn, REGISTRYTYPE_LIBRARY, &standIn);
    // Save the pointer before table.general is replaced, or findStandIn would call itself without
    // end. For the same reason, call this once per test at most.
    hostGeneral = table.general;
    // The whole group is copied and one entry replaced, so other calls through the table still
    // reach the host.
    general = *table.general;
    general.RegistryFind = &findStandIn;
    table.general = &general;
  }

  Bool setFile(const std::string& file) {
    return fn<Bool(HxfGadget*, const char*)>("probe_button_file")(button, file.c_str());
  }
  Bool setBitmap() { return fn<Bool(HxfGadget*)>("probe_button_bitmap")(button); }
  Bool setIcon(int32 id) { return fn<Bool(HxfGadget*, int32)>("probe_button_icon")(button, id); }

  HxfGadget* button = nullptr;
  HxfBitmapButtonLibrary standIn{};
  HxfGeneralGroup general{};
};

TEST_F(BitmapButtonTest, TheHostsButtonShowsTheImageOfAFile) {
  ASSERT_TRUE(button);
  EXPECT_EQ(fn<HxfGadget*(void*, int32)>("probe_find_custom")(dialog, kButton), button);
  const fs::path file = fs::temp_directory_path() / "bitmap_button_test.png";
  hexaform::Bitmap image;
  ASSERT_EQ(image.init(6, 4, 24), IMAGERESULT_OK);
  ASSERT_EQ(hexaform::writeImage(image, file.string(), *hexaform::codec::formatByCode(1105), false),
            IMAGERESULT_OK);
  ASSERT_TRUE(setFile(file.string()));
  const hexaform::gui::Gadget& g = *hostDialog().gadget(kButton);
  EXPECT_EQ(g.image.file, file.string());
  ASSERT_TRUE(g.image.pixels);
  EXPECT_EQ(g.image.pixels->width(), 6);
  EXPECT_EQ(events("dialog-value").back().fields["image"], file.string());
  fs::remove(file);

  EXPECT_FALSE(setFile((fs::temp_directory_path() / "no-such-image.png").string()));
  EXPECT_EQ(hostDialog().gadget(kButton)->image.file, file.string());  // still the last one
}

TEST_F(BitmapButtonTest, ALibraryEndingAfterItsFirstEntryOffersOnlyThatEntry) {
  // The end equals the offset of SetImageFile, so that entry starts just outside the library,
  // while SetImageBitmap still lies within it.
  publishStandIn(offsetof(HxfBitmapButtonLibrary, SetImageFile));
  EXPECT_FALSE(setFile("any.png"));
  EXPECT_EQ(fileCalls, 0);
  EXPECT_TRUE(setBitmap());
  EXPECT_EQ(bitmapCalls, 1);
}

TEST_F(BitmapButtonTest, AnIconTheRegistryDoesNotKnowNeverReachesTheLibrary) {
  // At full length no entry is refused for its size, so the false below comes from the unknown
  // icon ID.
  publishStandIn(sizeof(HxfBitmapButtonLibrary));
  EXPECT_FALSE(setIcon(987654));
  EXPECT_EQ(iconCalls, 0);
  hexaform::Bitmap sheet;
  ASSERT_EQ(sheet.init(8, 8, 24), IMAGERESULT_OK);
  HxfIconData icon{reinterpret_cast<HxfBitmap*>(&sheet), 2, 2, 4, 4};
  host.registry().add(987655, REGISTRYTYPE_ICON, &icon);
  EXPECT_TRUE(setIcon(987655));
  EXPECT_EQ(iconCalls, 1);
}

TEST_F(BitmapButtonTest, AKnownIconIsShownAsItsPartOfTheSheet) {
  hexaform::Bitmap sheet;
  ASSERT_EQ(sheet.init(8, 8, 24), IMAGERESULT_OK);
  // The part is 4 by 3, unlike the 8 by 8 sheet and with unequal sides, so showing the whole sheet
  // or swapping width and height would fail.
  HxfIconData icon{reinterpret_cast<HxfBitmap*>(&sheet), 2, 2, 4, 3};
  host.registry().add(987656, REGISTRYTYPE_ICON, &icon);
  ASSERT_TRUE(setIcon(987656));
  const auto& pixels = hostDialog().gadget(kButton)->image.pixels;
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width(), 4);
  EXPECT_EQ(pixels->height(), 3);
}

}  // namespace
