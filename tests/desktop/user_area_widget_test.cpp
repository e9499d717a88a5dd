// A plug-in's user area in its widget, on Qt's offscreen platform: the widget shows what the
// area drew, gives the area its own size and hands it the mouse's presses; a drawing of the
// area paints the widget again.
#include "desktop/user_area_widget.h"

#include <QApplication>
#include <QImage>
#include <QtTest>
#include <memory>

#include "area_probe.h"
#include "gui/dialogs.h"
#include "host_fixture.h"
#include "library.h"

namespace {

using hexaform::desktop::UserAreaWidget;
using hexaform::gui::UserArea;

// Counts its paintings.
class CountedAreaWidget : public UserAreaWidget {
 public:
  using UserAreaWidget::UserAreaWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    UserAreaWidget::paintEvent(event);
  }
};

class UserAreaWidgetTest : public testing_support::HostTest {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "user_area_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) application = new QApplication(argc, argv);
  }

  UserAreaWidgetTest() {
    std::string error;
    EXPECT_TRUE(host.load(DIALOG_PROBE_FOLDER, error)) << error;
    probe = std::make_unique<testing_support::Library>(DIALOG_PROBE);
    probe->get<void(int32, int32, Bool, Bool)>("probe_area_setup")(0, 0, true, true);
    EXPECT_TRUE(host.commands().find(PROBE_AREA_COMMAND)->execute(host.documents().active()));
    dialog = host.dialogs().openDialogs().at(0);
  }

  AreaSeen seen() { return probe->get<AreaSeen()>("probe_area_seen")(); }
  UserArea& area() { return *host.dialogs().areaOf(*dialog, PROBE_AREA); }

  // The widget at `w` x `h`, shown and painted.
  std::unique_ptr<CountedAreaWidget> shown(int w, int h) {
    auto widget = std::make_unique<CountedAreaWidget>(host.dialogs(), dialog->serial, PROBE_AREA);
    widget->resize(w, h);
    widget->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget->paints > 0; }, 5000));
    return widget;
  }

  static inline QApplication* application = nullptr;
  std::unique_ptr<testing_support::Library> probe;
  hexaform::gui::Dialog* dialog = nullptr;
};

// Pixels of the widget's picture that differ from the area's own.
int differingPixels(const QImage& picture, const UserArea& area) {
  int differing = 0;
  for (int32 y = 0; y < area.height(); ++y)
    for (int32 x = 0; x < area.width(); ++x) {
      const hexaform::Rgb c = area.canvas.at(x, y);
      differing += picture.pixel(x, y) != qRgb(c.r, c.g, c.b);
    }
  return differing;
}

TEST_F(UserAreaWidgetTest, TheWidgetGivesTheAreaItsSizeAndShowsWhatItDrew) {
  EXPECT_EQ(area().width(), 240);  // the size the plug-in asked for, before any window
  auto widget = shown(300, 90);
  const AreaSeen s = seen();
  EXPECT_EQ(s.sizedW, 300);
  EXPECT_EQ(s.sizedH, 90);
  EXPECT_EQ(area().width(), 300);
  EXPECT_EQ(area().height(), 90);
  EXPECT_GE(s.draws, 2);  // on opening, and again at the new size
  EXPECT_EQ(widget->sizeHint(), QSize(300, 90));

  const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(300, 90));
  EXPECT_EQ(differingPixels(picture, area()), 0);
  EXPECT_EQ(picture.pixel(0, 45), qRgb(51, 179, 255));    // the frame at the new height
  EXPECT_EQ(picture.pixel(299, 45), qRgb(51, 179, 255));  // and width
  EXPECT_EQ(picture.pixel(150, 60), qRgb(58, 58, 58));    // the background
}

TEST_F(UserAreaWidgetTest, APressReachesTheAreaWhoseDrawingPaintsTheWidgetAgain) {
  auto widget = shown(300, 90);
  const int paintsBefore = widget->paints;
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(40, 30));
  AreaSeen s = seen();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.clickX, 40);
  EXPECT_EQ(s.clickY, 30);
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->paints > paintsBefore; }, 5000));
  // The bar grew by a quarter of the area's width less its margins.
  const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(picture.pixel(60, 15), qRgb(230, 153, 26));
  EXPECT_EQ(picture.pixel(90, 15), qRgb(58, 58, 58));

  QTest::mouseClick(widget.get(), Qt::RightButton, {}, QPoint(40, 30));
  EXPECT_EQ(seen().clicks, 1);  // only the left button presses
}

TEST_F(UserAreaWidgetTest, AWidgetWhoseAreaWentPaintsNothingOfItAndTellsItNothing) {
  auto widget = shown(300, 90);
  host.dialogs().close(*dialog);
  const int draws = seen().draws;
  widget->resize(200, 50);
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(seen().clicks, 0);
  EXPECT_EQ(seen().draws, draws);
  const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(picture.pixel(100, 25), widget->palette().window().color().rgb());
}

}  // namespace
