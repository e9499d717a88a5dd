// Bitmaps: host images with their alpha channels, multipass bitmaps with layers, and links.
#ifndef HXF_BASEBITMAP_H
#define HXF_BASEBITMAP_H

#include "hxf_container.h"
#include "hxf_filename.h"

class BitmapLoaderPlugin;
class ColorProfile;
class GeData;

typedef int32 IMAGERESULT;
typedef int32 INITBITMAPFLAGS;
typedef int32 SAVEBIT;

class BaseBitmap {
 public:
  static BaseBitmap* Alloc();
  static void Free(BaseBitmap*& bmp);
  // Allocates a bitmap and loads frame of name into it, reporting the loader used.
  static IMAGERESULT Init(BaseBitmap*& bmp, const Filename& name, int32 frame = 0,
                          int32* ismovie = nullptr, BitmapLoaderPlugin** loader = nullptr);

  IMAGERESULT Init(int32 w, int32 h, int32 depth = 24, INITBITMAPFLAGS flags = 0);
  IMAGERESULT Init(const Filename& name, int32 frame = 0, int32* ismovie = nullptr);
  void FlushAll();
  IMAGERESULT Save(const Filename& name, int32 format, BaseContainer* data, SAVEBIT flags) const;

  int32 GetBw() const;
  int32 GetBh() const;
  int32 GetColorMode() const;
  Bool IsMultipassBitmap() const;

  BaseBitmap* GetClone() const;
  BaseBitmap* GetClonePart(int32 x, int32 y, int32 w, int32 h) const;
  Bool CopyTo(BaseBitmap* dst) const;
  Bool CopyPartTo(BaseBitmap* dst, int32 x, int32 y, int32 w, int32 h) const;

  void SetCMAP(int32 i, int32 r, int32 g, int32 b);
  void ScaleIt(BaseBitmap* dst, int32 intens, Bool sample, Bool nprop) const;
  void ScaleBicubic(BaseBitmap* dst, int32 srcX1, int32 srcY1, int32 srcX2, int32 srcY2,
                    int32 dstX1, int32 dstY1, int32 dstX2, int32 dstY2) const;
  void Clear(int32 x1, int32 y1, int32 x2, int32 y2, int32 r, int32 g, int32 b);
  // The whole bitmap.
  void Clear(int32 r, int32 g, int32 b);

  BaseBitmap* AddChannel(Bool internal, Bool straight);
  void RemoveChannel(BaseBitmap* channel);
  BaseBitmap* GetInternalChannel();
  int32 GetChannelCount() const;
  BaseBitmap* GetChannelNum(int32 num);

  Bool SetData(int32 id, const GeData& data);
  Bool GetData(int32 id, GeData& data) const;

  BaseBitmap() = delete;
  BaseBitmap(const BaseBitmap&) = delete;
};

class MultipassBitmap : public BaseBitmap {
 public:
  static MultipassBitmap* Alloc(int32 w, int32 h, int32 depth = 24);
  static void Free(MultipassBitmap*& bmp);

  BaseBitmap* AddLayer(int32 kind);
  // Writes up to max layers of kind into list and answers how many there are.
  int32 GetLayers(int32 kind, BaseBitmap** list, int32 max);
  void SetTempColorProfile(const ColorProfile* profile);

  MultipassBitmap() = delete;
};

// Refers to a bitmap without keeping it: Get answers null once the bitmap is gone.
class BaseBitmapLink {
 public:
  static BaseBitmapLink* Alloc();
  static void Free(BaseBitmapLink*& link);
  BaseBitmap* Get() const;
  void Set(BaseBitmap* bmp);

  BaseBitmapLink() = delete;
  BaseBitmapLink(const BaseBitmapLink&) = delete;
};

// Makes the area of the icon id ready for drawing; false when there is no such icon.
Bool InitResourceBitmap(int32 id);

#endif
