// Gadget values of a dialog: the value messages the setters send, the typed getters, and the
// drag-and-drop queries.
#include <math.h>

#include "hxf_document.h"
#include "hxf_gui.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_tristate.h"

namespace {

// Turns typed gadget values into value messages for the host and reads them back through the
// host's dialog function table, which is fetched from t_HXFOS on each call. The setters for
// numbers, times and texts fill a container and end in SendMessage, whose integer answer becomes
// their result; colours go through a host function of their own. The TriState and container
// overloads only unpack their argument and call the plain overload, while percent, angle and
// length values pass through SetRealScaled to SetReal. Getters into a reference are the base on
// which the container getters are built. The shared state is cd, the host's dialog object that
// goes along with each host call.
const HxfDialogGroup* Dlg() { return t_HXFOS->dialog; }

// One degree in radians, pi / 180. A limit of 90 degrees becomes about 1.5708.
constexpr double kDegree = 0.017453292519943295;

// A time as a real number of frames at fps.
double Frames(const BaseTime& t, int32 fps) {
  // The product and the denominator are floored separately, the quotient is not, so a fraction of
  // a frame survives: 1/4 second at 30 fps gives 30 / 4 = 7.5 frames.
  return floor(t.numerator * fps) / floor(t.denominator);
}

// GetFps is called through a non-const pointer, so the const of the time methods is cast away in
// this one place.
int32 FpsOf(const BaseDocument* doc) { return const_cast<BaseDocument*>(doc)->GetFps(); }

}  // namespace

GeData GeDialog::SendMessage(GadgetPtr g, const BaseContainer& msg) {
  // Without a host dialog nothing is sent and the answer is integer 0, which the setters built on
  // this method turn into false.
  if (!cd) return GeData(int32(0));
  GeData answer;
  // The host writes its reply straight into the store of answer. It gets both the ID and the
  // pointer, and the pointer is null when the GadgetPtr was made from an ID alone.
  Dlg()->SendMessage(cd, g.id, g.gadget, msg.Store(), answer.Store());
  return answer;
}

// Integers ---------------------------------------------------------------------------------------

Bool GeDialog::SetLong(GadgetPtr g, int32 value, int32 min, int32 max, int32 step, int32 tristate,
                       int32 min2, int32 max2) {
  BaseContainer msg(VALUEMSG_INT);
  msg.SetLong(VALUE_VALUE, value);
  msg.SetLong(VALUE_FORMAT, VALUEFORMAT_INTEGER);
  msg.SetLong(VALUE_MIN, min);
  msg.SetLong(VALUE_MAX, max);
  msg.SetLong(VALUE_STEP, step);
  msg.SetLong(VALUE_TRISTATE, tristate);
  // One bound that differs from its default is enough to send both: min2 = 0 alone sends 0 and
  // 2147483647. With both at their defaults the two entries stay out of the message, so the host
  // sees no second range.
  if (min2 != LONG_RANGE_MIN || max2 != LONG_RANGE_MAX) {
    msg.SetLong(VALUE_MIN2, min2);
    msg.SetLong(VALUE_MAX2, max2);
  }
  return SendMessage(g, msg).GetLong() != 0;
}

Bool GeDialog::SetLong(GadgetPtr g, const TriState<int32>& v, int32 min, int32 max, int32 step,
                       int32 min2, int32 max2) {
  // Only state 1 counts as mixed; other states are sent as a plain value with tristate 0. The
  // other TriState overloads for numbers, times and texts use the same test.
  return SetLong(g, v.value, min, max, step, v.state == 1, min2, max2);
}

Bool GeDialog::SetLong(GadgetPtr g, const BaseContainer* bc, int32 bcid, int32 min, int32 max,
                       int32 step, int32 min2, int32 max2) {
  // bc is dereferenced without a test, here and in the other container overloads, so the caller
  // must pass a container.
  return SetLong(g, bc->GetLong(bcid), min, max, step, 0, min2, max2);
}

// A check box takes 0 and 1, and 2 for mixed.
Bool GeDialog::SetBool(GadgetPtr g, Bool value, Bool tristate) {
  // The tristate argument widens the range and sets the flag but leaves the value alone: true with
  // tristate sends value 1 in the range 0 to 2. The step is 0.
  return SetLong(g, value, 0, tristate ? 2 : 1, 0, tristate);
}

Bool GeDialog::SetBool(GadgetPtr g, const TriState<int32>& v) {
  const int32 mixed = v.state == 1;
  // A mixed state replaces the value by 2 and raises the maximum to 1 + 1 = 2 so that the 2 lies
  // within the range. Otherwise v.value goes out with the range 0 to 1.
  return SetLong(g, mixed ? 2 : v.value, 0, mixed + 1, 0, mixed);
}

Bool GeDialog::SetBool(GadgetPtr g, const BaseContainer* bc, int32 bcid) {
  return SetLong(g, bc->GetBool(bcid), 0, 1, 0, 0);
}

// Reals ------------------------------------------------------------------------------------------

Bool GeDialog::SetReal(GadgetPtr g, double value, double min, double max, double step, int32 format,
                       double min2, double max2, Bool quadscale, int32 tristate) {
  BaseContainer msg(VALUEMSG_REAL);
  msg.SetReal(VALUE_VALUE, value);
  msg.SetLong(VALUE_FORMAT, format);
  msg.SetReal(VALUE_MIN, min);
  msg.SetReal(VALUE_MAX, max);
  msg.SetReal(VALUE_STEP, step);
  msg.SetLong(VALUE_TRISTATE, tristate);
  // Here 0.0 for both bounds means no second range, unlike the integer form with its extreme
  // defaults. A range from 0 to 10 is sent, but one from 0 to 0 cannot be asked for.
  if (min2 != 0.0 || max2 != 0.0) {
    msg.SetReal(VALUE_MIN2, min2);
    msg.SetReal(VALUE_MAX2, max2);
  }
  msg.SetLong(VALUE_QUADSCALE, quadscale);
  return SendMessage(g, msg).GetLong() != 0;
}

Bool GeDialog::SetReal(GadgetPtr g, const TriState<double>& v, double min, double max, double step,
                       int32 format, double min2, double max2, Bool quadscale) {
  return SetReal(g, v.value, min, max, step, format, min2, max2, quadscale, v.state == 1);
}

Bool GeDialog::SetReal(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min, double max,
                       double step, int32 format, double min2, double max2, Bool quadscale) {
  return SetReal(g, bc->GetReal(bcid), min, max, step, format, min2, max2, quadscale, 0);
}

// The value stays in the gadget's unit; the limits and the step come as shown.
Bool GeDialog::SetRealScaled(GadgetPtr g, double value, double min, double max, double step,
                             int32 format, double factor, int32 tristate) {
  // Only the limits and the step are multiplied. SetPercent with value 0.5 and its defaults sends
  // value 0.5, range 0 to 1 and step 0.01; passing 50 as the value would lie far above that
  // maximum. The two 0.0 arguments make SetReal leave out the second range.
  return SetReal(g, value, min * factor, max * factor, step * factor, format, 0.0, 0.0, false,
                 tristate);
}

Bool GeDialog::SetPercent(GadgetPtr g, double value, double min, double max, double step,
                          int32 tristate) {
  return SetRealScaled(g, value, min, max, step, VALUEFORMAT_PERCENT, 0.01, tristate);
}
Bool GeDialog::SetPercent(GadgetPtr g, const TriState<double>& v, double min, double max,
                          double step) {
  return SetPercent(g, v.value, min, max, step, v.state == 1);
}
Bool GeDialog::SetPercent(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min, double max,
                          double step) {
  return SetPercent(g, bc->GetReal(bcid), min, max, step, 0);
}

Bool GeDialog::SetDegree(GadgetPtr g, double value, double min, double max, double step,
                         int32 tristate) {
  // The value must already be in radians: for a right angle within 0 to 180 degrees the caller
  // passes about 1.5708, 0 and 180.
  return SetRealScaled(g, value, min, max, step, VALUEFORMAT_ANGLE, kDegree, tristate);
}
Bool GeDialog::SetDegree(GadgetPtr g, const TriState<double>& v, double min, double max,
                         double step) {
  return SetDegree(g, v.value, min, max, step, v.state == 1);
}
Bool GeDialog::SetDegree(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min, double max,
                         double step) {
  return SetDegree(g, bc->GetReal(bcid), min, max, step, 0);
}

Bool GeDialog::SetMeter(GadgetPtr g, double value, double min, double max, double step,
                        int32 tristate) {
  // The factor 1.0 leaves limits and step as given, so a length differs from a plain real only in
  // its format.
  return SetRealScaled(g, value, min, max, step, VALUEFORMAT_LENGTH, 1.0, tristate);
}
Bool GeDialog::SetMeter(GadgetPtr g, const TriState<double>& v, double min, double max,
                        double step) {
  return SetMeter(g, v.value, min, max, step, v.state == 1);
}
Bool GeDialog::SetMeter(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min, double max,
                        double step) {
  return SetMeter(g, bc->GetReal(bcid), min, max, step, 0);
}

// Times, shown as frames of the document --------------------------------------------------------

const BaseDocument* GeDialog::TimeDocument(const BaseDocument* doc) {
  // The active document can be missing too, so callers must test the result before they ask for
  // its frame rate.
  return doc ? doc : GetActiveDocument();
}

Bool GeDialog::SetTime(GadgetPtr g, const BaseDocument* doc, const BaseTime& value,
                       const BaseTime& min, const BaseTime& max, int32 tristate) {
  doc = TimeDocument(doc);
  // Without a document there is no frame rate to convert with, so no message is sent.
  if (!doc) return false;
  const int32 fps = FpsOf(doc);
  BaseContainer msg(VALUEMSG_REAL);
  // Value and limits are converted with the same fps so that they stay comparable: 2 seconds
  // within 0 to 10 seconds at 30 fps go out as 60 within 0 to 300.
  msg.SetReal(VALUE_VALUE, Frames(value, fps));
  msg.SetLong(VALUE_FORMAT, VALUEFORMAT_FRAMES);
  msg.SetReal(VALUE_MIN, Frames(min, fps));
  msg.SetReal(VALUE_MAX, Frames(max, fps));
  // The unit is the frame, so the arrows of the gadget move by one whole frame.
  msg.SetReal(VALUE_STEP, 1.0);
  msg.SetLong(VALUE_QUADSCALE, 0);
  msg.SetLong(VALUE_FPS, fps);
  msg.SetLong(VALUE_TRISTATE, tristate);
  return SendMessage(g, msg).GetLong() != 0;
}

Bool GeDialog::SetTime(GadgetPtr g, const BaseDocument* doc, const TriState<BaseTime>& v,
                       const BaseTime& min, const BaseTime& max) {
  return SetTime(g, doc, v.value, min, max, v.state == 1);
}

Bool GeDialog::SetTime(GadgetPtr g, const BaseDocument* doc, const BaseContainer* bc, int32 bcid,
                       const BaseTime& min, const BaseTime& max) {
  return SetTime(g, doc, bc->GetTime(bcid), min, max, 0);
}

Bool GeDialog::GetTime(GadgetPtr g, const BaseDocument* doc, BaseTime& t) {
  doc = TimeDocument(doc);
  if (!doc) return false;
  double frames = 0.0;
  if (!GetReal(g, frames)) return false;
  // Frames over frames per second give seconds, and the factor 1000 cancels out: 45 frames at 30
  // fps become 45000 / 30000 = 1.5 seconds. It also keeps fractions when Frames floors the parts:
  // 7.5 frames are 7500 / 30000, which converts back to 7.5. To get the same time back, SetTime
  // and GetTime must use the same document rate.
  t = BaseTime(1000.0 * frames, 1000.0 * FpsOf(doc));
  return true;
}

Bool GeDialog::GetTime(GadgetPtr g, const BaseDocument* doc, BaseContainer* bc, int32 bcid) {
  BaseTime t;
  const Bool read = GetTime(g, doc, t);
  // A failed read overwrites an earlier entry under bcid with a default time, so callers who want
  // to keep the old one must not use this form.
  bc->SetTime(bcid, read ? t : BaseTime());
  return read;
}

// Texts -------------------------------------------------------------------------------------------

Bool GeDialog::SetString(GadgetPtr g, const String& text, int32 tristate, int32 flags) {
  BaseContainer msg(VALUEMSG_STRING);
  // VALUEMSG_STRING serves twice, as the ID of the message and as the key of the text inside it.
  // VALUE_VALUE, which holds the value in number messages, carries the flags here.
  msg.SetString(VALUEMSG_STRING, text);
  msg.SetLong(VALUE_TRISTATE, tristate);
  msg.SetLong(VALUE_VALUE, flags);
  return SendMessage(g, msg).GetLong() != 0;
}

Bool GeDialog::SetString(GadgetPtr g, const TriState<String>& v, int32 flags) {
  return SetString(g, v.value, v.state == 1, flags);
}

Bool GeDialog::SetString(GadgetPtr g, const BaseContainer* bc, int32 bcid, int32 flags) {
  return SetString(g, bc->GetString(bcid), 0, flags);
}

Bool GeDialog::SetFilename(GadgetPtr g, const Filename& fn, int32 tristate) {
  // The host sees a file name as ordinary text; GetFilename rebuilds the Filename from the text it
  // reads.
  return SetString(g, fn.GetString(), tristate, 0);
}

Bool GeDialog::SetFilename(GadgetPtr g, const BaseContainer* bc, int32 bcid) {
  return SetString(g, bc->GetFilename(bcid).GetString(), 0, 0);
}

Bool GeDialog::SetMultiLinePos(GadgetPtr g, int32 line, int32 pos) {
  BaseContainer msg(VALUEMSG_RANGE);
  // This message uses the bare keys 1 for the line and 2 for the position, not the VALUE_ keys of
  // the other setters.
  msg.SetLong(1, line);
  msg.SetLong(2, pos);
  return SendMessage(g, msg).GetLong() != 0;
}

// Colours -----------------------------------------------------------------------------------------

Bool GeDialog::SetColorField(GadgetPtr g, const LVector& color, double brightness,
                             double maxbrightness, int32 flags) {
  if (!cd) return false;
  const HxfVector c{color.x, color.y, color.z};
  return Dlg()->SetColorField(cd, g.id, g.gadget, &c, brightness, maxbrightness, flags);
}

Bool GeDialog::SetColorField(GadgetPtr g, const TriState<LVector>& v, double brightness,
                             double maxbrightness, int32 flags) {
  // The host call has no place for a mixed state, so v.state is not passed on and the field shows
  // v.value.
  return SetColorField(g, v.value, brightness, maxbrightness, flags);
}

Bool GeDialog::SetColorField(GadgetPtr g, const BaseContainer* bc, int32 colorid,
                             int32 brightnessid, double maxbrightness, int32 flags) {
  // An ID of -1 says that the container holds no brightness; the colour is then shown at 1.0.
  const double brightness = brightnessid == -1 ? 1.0 : bc->GetReal(brightnessid);
  return SetColorField(g, bc->GetVector(colorid), brightness, maxbrightness, flags);
}

Bool GeDialog::GetColorField(GadgetPtr g, LVector& color, double& brightness) {
  if (!cd) return false;
  HxfVector c{color.x, color.y, color.z};
  // The colour goes through a local copy and reaches the caller only on success, whereas
  // brightness is handed to the host directly.
  if (!Dlg()->GetColorField(cd, g.id, g.gadget, &c, &brightness)) return false;
  color = LVector{c.x, c.y, c.z};
  return true;
}

Bool GeDialog::GetColorField(GadgetPtr g, BaseContainer* bc, int32 colorid, int32 brightnessid) {
  LVector color;
  double brightness = 0.0;
  // Unlike the container getters for single values, this one leaves bc untouched when the read
  // fails.
  if (!GetColorField(g, color, brightness)) return false;
  // An ID of -1 skips that half, so a caller can store the colour or the brightness alone.
  if (colorid != -1) bc->SetVector(colorid, color);
  if (brightnessid != -1) bc->SetReal(brightnessid, brightness);
  return true;
}

// Plain getters -----------------------------------------------------------------------------------

Bool GeDialog::GetLong(GadgetPtr g, int32& v) {
  // Without a dialog v keeps the caller's value, so it means something only when the result is
  // true.
  return cd ? Dlg()->GetLong(cd, g.id, g.gadget, &v) : false;
}

Bool GeDialog::GetLong(GadgetPtr g, BaseContainer* bc, int32 bcid) {
  int32 v = 0;
  const Bool read = GetLong(g, v);
  // Testing read again keeps out a number that a failing host call may have left in v.
  bc->SetLong(bcid, read ? v : 0);
  return read;
}

Bool GeDialog::GetBool(GadgetPtr g, Bool& v) {
  int32 n = 0;
  if (!GetLong(g, n)) return false;
  // Any nonzero number counts as true, so a 2, the mixed value of SetBool, reads as true. Use
  // GetLong to tell the two apart.
  v = n != 0;
  return true;
}

Bool GeDialog::GetBool(GadgetPtr g, BaseContainer* bc, int32 bcid) {
  Bool v = false;
  const Bool read = GetBool(g, v);
  bc->SetBool(bcid, read && v);
  return read;
}

Bool GeDialog::GetReal(GadgetPtr g, double& v) {
  return cd ? Dlg()->GetReal(cd, g.id, g.gadget, &v) : false;
}

Bool GeDialog::GetReal(GadgetPtr g, BaseContainer* bc, int32 bcid) {
  double v = 0.0;
  const Bool read = GetReal(g, v);
  bc->SetReal(bcid, read ? v : 0.0);
  return read;
}

// The host makes the text; it is copied out, then destroyed and given back here.
Bool GeDialog::GetString(GadgetPtr g, String& s) {
  if (!cd) return false;
  HxfStringStore* made = nullptr;
  const Bool read = Dlg()->GetString(cd, g.id, g.gadget, &made);
  // No text was made, so there is nothing to free and s stays as it was, even if the host reports
  // success.
  if (!made) return read;
  if (read) s = String::From(made);
  // This also runs after a failed read, since a text that was made would otherwise leak. Destroy
  // comes first because it still needs the memory that GeFree gives back.
  t_HXFOS->string->Destroy(made);
  GeFree(made);
  return read;
}

Bool GeDialog::GetString(GadgetPtr g, BaseContainer* bc, int32 bcid) {
  String s;
  const Bool read = GetString(g, s);
  bc->SetString(bcid, read ? s : String());
  return read;
}

Bool GeDialog::GetFilename(GadgetPtr g, Filename& fn) {
  String s;
  if (!GetString(g, s)) return false;
  fn.SetString(s);
  return true;
}

Bool GeDialog::GetFilename(GadgetPtr g, BaseContainer* bc, int32 bcid) {
  Filename fn;
  const Bool read = GetFilename(g, fn);
  bc->SetFilename(bcid, read ? fn : Filename());
  return read;
}

Bool GeDialog::GetVector(GadgetPtr gx, GadgetPtr gy, GadgetPtr gz, LVector& v) {
  // Reading stops at the first gadget that fails, so v may be partly changed: if gy fails, v.x is
  // already new while v.z is untouched.
  return GetReal(gx, v.x) && GetReal(gy, v.y) && GetReal(gz, v.z);
}

Bool GeDialog::GetVector(GadgetPtr gx, GadgetPtr gy, GadgetPtr gz, BaseContainer* bc, int32 bcid) {
  LVector v;
  // The parts are gathered in a local vector, so the container gets all three or nothing.
  if (!GetVector(gx, gy, gz, v)) return false;
  bc->SetVector(bcid, v);
  return true;
}

// Drag and drop -----------------------------------------------------------------------------------

Bool GeDialog::GetDragPosition(const BaseContainer& msg, int32* x, int32* y) {
  *x = msg.GetLong(DLGMSG_DRAG_X);
  *y = msg.GetLong(DLGMSG_DRAG_Y);
  // The host converts the coordinates in place, from screen to dialog, so x and y serve as both
  // input and output.
  return Dlg()->Screen2Local(cd, x, y);
}

Bool GeDialog::GetDragObject(const BaseContainer& msg, int32* type, void** object) {
  return Dlg()->GetDragObject(cd, msg.Store(), type, object);
}

// Inside means strictly inside: a pointer on the edge is outside.
Bool GeDialog::CheckDropArea(GadgetPtr g, const BaseContainer& msg, Bool horiz, Bool vert) {
  // The zeros matter because the results of the two calls below are not tested: if no size is
  // filled in, w and h stay 0 and no position lies strictly inside.
  int32 x = 0, y = 0, x0 = 0, y0 = 0, w = 0, h = 0;
  GetDragPosition(msg, &x, &y);
  GetItemDim(g, &x0, &y0, &w, &h);
  // With x0 = 10 and w = 20, the positions 11 to 29 are inside, 10 and 30 are not.
  const Bool inX = x0 < x && x < x0 + w;
  const Bool inY = y0 < y && y < y0 + h;
  if (horiz && vert) return inX && inY;
  if (vert) return inY;
  // This also answers when neither direction was asked for, so both flags false act like horiz
  // alone.
  return inX;
}

// A gadget asked for that the dialog does not have gets no cursor, nor does the dialog.
Bool GeDialog::SetDragDestination(int32 cursor, int32 gadgetid) {
  HxfGadget* gadget = nullptr;
  // An ID of 0 means the dialog as a whole, for which the host gets a null gadget.
  if (gadgetid != 0) {
    gadget = Dlg()->FindGadget(cd, gadgetid);
    if (!gadget) return false;
  }
  return Dlg()->SetDragDestination(cd, cursor, gadget);
}
