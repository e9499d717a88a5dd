// Filename: a file path, a String followed by the host's file-name state.
#ifndef HXF_FILENAME_H
#define HXF_FILENAME_H

#include "hxf_string.h"

class Filename {
 public:
  Filename();
  Filename(const char* text);
  Filename(const Filename& f);
  ~Filename();
  Filename& operator=(const Filename& f);

  Filename GetDirectory() const;

  HxfFilenameStore* Store() { return &store_; }
  const HxfFilenameStore* Store() const { return &store_; }

 private:
  HxfFilenameStore store_;
};

#endif
