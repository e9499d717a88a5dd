/*
 * Builds a form of fields for the active object and writes edits back through the session. The
 * session's three signals schedule a rebuild, and fill() then reads the document afresh, so the
 * fields start from copies of its values. Their callbacks carry a label and a way to reach the
 * member, never an object pointer. User data entries are reached by index, with the index checked
 * again when the edit is applied.
 */
#include "desktop/value_panel.h"

#include <QLabel>
#include <numbers>

#include "desktop/scene_session.h"

namespace hexaform::desktop {

namespace {

// Radians in one degree. Dividing by it shows a stored angle and multiplying stores an entered
// one: a stored pi / 2 is shown as 90 and goes back as pi / 2.
constexpr double kDegree = std::numbers::pi / 180;
// Lets the loops in fill() pick a component by number, in step with the label arrays there: index
// 1 is y, labelled "Position Y" and "Rotation P".
constexpr double scene::Vec3::*kAxes[] = {&scene::Vec3::x, &scene::Vec3::y, &scene::Vec3::z};

// The active object's member a field edits, found again when the edit is applied: the panel
// keeps no object between turns of the loop. The undo step is named by the field's label.
template <class Member>
auto onActive(SceneSession& session, const QString& label, Member member) {
  // The label and member are copied because the returned callable runs long after this call has
  // ended; the session is held by reference and must outlive the form's fields.
  return [&session, label, member](auto value) {
    session.edit(label, [&](scene::Document& doc) {
      if (scene::Object* o = doc.activeObject()) member(*o, value);
    });
  };
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ValuePanel::ValuePanel(SceneSession& session, QWidget* parent)
    : RebuiltForm(parent), session_(session) {
  connect(&session_, &SceneSession::sceneChanged, this, &ValuePanel::scheduleRebuild);
  connect(&session_, &SceneSession::selectionChanged, this, &ValuePanel::scheduleRebuild);
  connect(&session_, &SceneSession::timeChanged, this, &ValuePanel::scheduleRebuild);
}

void ValuePanel::fill(QFormLayout* form) {
  const scene::Document* doc = session_.document();
  const scene::Object* o = doc ? doc->activeObject() : nullptr;
  // Covers both no open document and no active object. Returning here is also what allows
  // fillUserData() to follow its pointers unchecked.
  if (!o) {
    form->addRow(new QLabel(tr("No object selected")));
    return;
  }
  const QString name = tr("Name");
  addTextField(form, name, text(o->name),
               onActive(session_, name,
                        [](scene::Object& x, const QString& v) { x.name = v.toStdString(); }));
  // One label serves as both the field's caption and the name of the undo step.
  auto addReal = [&](const QString& label, double value, int decimals, auto member) {
    addRealField(form, label, value, decimals, onActive(session_, label, member));
  };
  const char* axes[] = {"X", "Y", "Z"};
  const char* angles[] = {"H", "P", "B"};
  for (int a = 0; a < 3; ++a)
    addReal(tr("Position %1").arg(axes[a]), o->transform.position.*kAxes[a], 3,
            [a](scene::Object& x, double v) { x.transform.position.*kAxes[a] = v; });
  for (int a = 0; a < 3; ++a)
    addReal(tr("Rotation %1 (°)").arg(angles[a]), o->transform.rotation.*kAxes[a] / kDegree, 2,
            [a](scene::Object& x, double v) { x.transform.rotation.*kAxes[a] = v * kDegree; });
  if (o->type == scene::ObjectType::Camera) {
    addReal(tr("Focal length (mm)"), o->camera.focal, 2,
            [](scene::Object& x, double v) { x.camera.focal = v; });
    addReal(tr("Sensor width (mm)"), o->camera.sensorWidth, 2,
            [](scene::Object& x, double v) { x.camera.sensorWidth = v; });
    addReal(tr("Film offset X"), o->camera.filmOffsetX, 4,
            [](scene::Object& x, double v) { x.camera.filmOffsetX = v; });
    addReal(tr("Film offset Y"), o->camera.filmOffsetY, 4,
            [](scene::Object& x, double v) { x.camera.filmOffsetY = v; });
  }
  fillUserData(form);
}

// Relies on fill() having found an active object in this same call, so neither pointer is tested
// again.
void ValuePanel::fillUserData(QFormLayout* form) {
  const scene::Object* o = session_.document()->activeObject();
  for (size_t i = 0; i < o->userData.size(); ++i) {
    const scene::UserData& u = o->userData[i];
    const QString label = text(u.name);
    // Entry i of the active object, of the kind it holds now.
    auto setter = [this, i, label](auto value) {
      // The argument given to setter() only supplies a type; its value is never used. Naming that
      // type here makes the assignment store the intended alternative of the variant. The entry
      // may have gone by the time the edit runs: with i = 2 and two entries left, nothing is
      // stored.
      return onActive(session_, label, [i](scene::Object& x, decltype(value) v) {
        if (i < x.userData.size()) x.userData[i].value = v;
      });
    };
    // Integers with choices must be tested before plain integers, because the next branch would
    // match them too and offer a bare number field.
    if (const auto* v = std::get_if<int32_t>(&u.value); v && !u.choices.empty()) {
      QStringList choices;
      for (const std::string& c : u.choices) choices << text(c);
      addChoiceField(form, label, *v, choices,
                     [set = setter(int32_t{})](int n) { set(int32_t(n)); });
    } else if (const auto* v = std::get_if<int32_t>(&u.value))
      addIntField(form, label, *v, INT32_MIN, INT32_MAX,
                  [set = setter(int32_t{})](int n) { set(int32_t(n)); });
    else if (const auto* v = std::get_if<double>(&u.value))
      addRealField(form, label, *v, 3, setter(double{}));
    else if (const auto* v = std::get_if<std::string>(&u.value))
      addTextField(form, label, text(*v),
                   [set = setter(std::string{})](const QString& s) { set(s.toStdString()); });
    else if (const auto* v = std::get_if<scene::FilePath>(&u.value))
      addTextField(form, label, text(v->text), [set = setter(scene::FilePath{})](const QString& s) {
        set(scene::FilePath{s.toStdString()});
      });
    else if (const auto* v = std::get_if<scene::Time>(&u.value))
      addReadOnlyField(form, label, QString::number(v->seconds()) + " s");
  }
}

}  // namespace hexaform::desktop
