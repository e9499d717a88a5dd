// GeData: one typed value (the kinds are the GEDATA_ codes of the boundary). Integers and
// reals the layer builds itself; every other kind is the host's. Released through the host
// when it goes, whatever it holds.
#ifndef HXF_GEDATA_H
#define HXF_GEDATA_H

#include "hxf_basetime.h"
#include "hxf_filename.h"
#include "hxf_handle.h"
#include "hxf_vector.h"

class BaseLink;

class BaseContainer;

// Data of a custom data type (a CUSTOMDATATYPE_ of the boundary), read and changed in place
// through the class of its type.
class CustomDataType {};

// CUSTOMDATATYPE_DATETIME: a moment of local time.
class DateTimeData : public CustomDataType {
 public:
  int32 year, month, day, hour, minute, second;
};
static_assert(sizeof(DateTimeData) == sizeof(HxfFileTime), "the host's record of a date-time");

class GeData {
 public:
  // The empty value that receives results.
  GeData() : store_() {}
  GeData(int32 v);
  GeData(double v);
  GeData(const BaseTime& t);
  GeData(const Filename& f);
  GeData(const String& s);
  GeData(const LVector& v);
  // A copy of data, of the custom data type `type`; the empty value when the host does not
  // know that type.
  GeData(int32 type, const CustomDataType& data);
  GeData(const GeData& d);
  ~GeData();
  GeData& operator=(const GeData& d);

  // Empties the value, giving back what the host held for it.
  void Free();
  int32 GetType() const;
  // Readers answer 0, 0.0, an empty path, 0/1 or an empty text for a value of another kind.
  int32 GetLong() const;
  double GetReal() const;
  Filename GetFilename() const;
  BaseTime GetTime() const;
  String GetString() const;
  LVector GetVector() const;
  BaseContainer GetContainer() const;
  // The value's own data when it is of the custom data type `type` (valid as long as the
  // value), or null.
  CustomDataType* GetCustomDataType(int32 type) const;
  // The link the value holds, or null.
  const BaseLink* GetBaseLink() const;
  // The linked node in doc, null when there is no link or it does not resolve there.
  BaseList2D* GetLink(BaseDocument* doc, int32 instanceof = 0) const;
  HXFAtom* GetLinkAtom(BaseDocument* doc, int32 instanceof = 0) const;

  HxfVariantStore* Store() { return &store_; }
  const HxfVariantStore* Store() const { return &store_; }

 private:
  HxfVariantStore store_;
};

#endif
