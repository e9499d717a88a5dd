// TriState: one gadget value gathered from several edited objects, mixed when they differ.
#ifndef HXF_TRISTATE_H
#define HXF_TRISTATE_H

#include "hxf_gui.h"

// How each kind of value is read from a container and from a gadget, and when two differ.
template <class T>
struct TriStateKind;

template <>
struct TriStateKind<int32> {
  static int32 From(const BaseContainer& bc, int32 id) { return bc.GetLong(id); }
  static Bool Read(GeDialog& dlg, int32 id, int32& v) { return dlg.GetLong(id, v); }
  static Bool Differ(int32 a, int32 b) { return a != b; }
};
template <>
struct TriStateKind<double> {
  static double From(const BaseContainer& bc, int32 id) { return bc.GetReal(id); }
  static Bool Read(GeDialog& dlg, int32 id, double& v) { return dlg.GetReal(id, v); }
  static Bool Differ(double a, double b) { return a != b; }
};
template <>
struct TriStateKind<String> {
  static String From(const BaseContainer& bc, int32 id) { return bc.GetString(id); }
  static Bool Read(GeDialog& dlg, int32 id, String& v) { return dlg.GetString(id, v); }
  static Bool Differ(const String& a, const String& b) { return a.Compare(b) != 0; }
};
template <>
struct TriStateKind<LVector> {
  static LVector From(const BaseContainer& bc, int32 id) { return bc.GetVector(id); }
  static Bool Differ(const LVector& a, const LVector& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
  }
};
template <>
struct TriStateKind<BaseTime> {
  static BaseTime From(const BaseContainer& bc, int32 id) { return bc.GetTime(id); }
  static Bool Differ(const BaseTime& a, const BaseTime& b) { return a != b; }
};

template <class T>
class TriState {
 public:
  // -1: no value yet; 0: every value seen is the same; 1: they differ.
  int32 state = -1;
  T value = T();

  // Folds in one value; once mixed, always mixed.
  void Add(const T& v) {
    if (state == -1) {
      state = 0;
      value = v;
    } else if (state == 0 && TriStateKind<T>::Differ(value, v)) {
      state = 1;
    }
  }

  // Folds in the value under id of bc (the kind's default when absent) and answers it.
  T Add(const BaseContainer* bc, int32 id) {
    const T v = bc ? TriStateKind<T>::From(*bc, id) : T();
    Add(v);
    return v;
  }

  // In a dialog's Command: folds in gadget itemid when it is the one that changed by a plain
  // edit (no drag, no intermediate state).
  Bool Check(GeDialog* dlg, const BaseContainer& msg, int32 itemid, int32 changedid) {
    if (!PlainChange(msg) || itemid != changedid || !dlg) return false;
    T v = T();
    if (!TriStateKind<T>::Read(*dlg, itemid, v)) return false;
    Add(v);
    return true;
  }

  Bool CheckVector(GeDialog* dlg, const BaseContainer& msg, int32 changedid, int32 idx, int32 idy,
                   int32 idz) {
    if (changedid != idx && changedid != idy && changedid != idz) return false;
    if (!PlainChange(msg) || !dlg) return false;
    LVector v;
    if (!dlg->GetVector(idx, idy, idz, v)) return false;
    Add(v);
    return true;
  }

  Bool CheckBaseTime(GeDialog* dlg, const BaseContainer& msg, const BaseDocument* doc, int32 itemid,
                     int32 changedid) {
    if (!PlainChange(msg) || itemid != changedid || !dlg) return false;
    BaseTime t;
    if (!dlg->GetTime(itemid, doc, t)) return false;
    Add(t);
    return true;
  }

 private:
  static Bool PlainChange(const BaseContainer& msg) {
    return msg.GetLong(DLGMSG_ACTION_STATE) == 0 && msg.GetLong(DLGMSG_ACTION_DRAG) == 0;
  }
};

#endif
