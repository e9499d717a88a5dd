// Filename: a file path, a String followed by the host's file-name state.
#ifndef HXF_FILENAME_H
#define HXF_FILENAME_H

#include "hxf_string.h"

class IpConnection;
class MemoryFileStruct;

typedef int32 FILESELECTTYPE;  // FILESELECTTYPE_ANYTHING, _IMAGES, _SCENES
typedef int32 FILESELECT;      // FILESELECT_LOAD, _SAVE, _DIRECTORY

class Filename {
 public:
  Filename();
  Filename(const String& s);
  Filename(const char* text);
  Filename(const Filename& f);
  explicit Filename(HxfHostBuilt) : store_() {}
  ~Filename();
  Filename& operator=(const Filename& f);

  void CopyTo(Filename* dst) const;
  // True when the path is not empty.
  Bool Content() const;
  String GetString() const;
  void SetString(const String& s);

  // The path without its last component, and the last component alone.
  Filename GetDirectory() const;
  Filename GetFile() const;
  String GetFileString() const;

  // Suffixes are given without their dot.
  void ClearSuffix();
  void ClearSuffixComplete();
  void SetSuffix(const String& suffix);
  Bool CheckSuffix(const String& suffix) const;
  void SetDirectory(const Filename& directory);
  void SetFile(const Filename& file);

  // Appends f as further path components.
  Filename& operator+=(const Filename& f);
  Bool operator==(const Filename& f) const;
  Bool operator!=(const Filename& f) const;

  // Asks the user for a file (or folder) in the host's file dialog, titled `title`; true with
  // this set to the choice, false when nothing was chosen. A saved name gets `force_suffix`.
  Bool FileSelect(FILESELECTTYPE type, FILESELECT flags, const String& title,
                  const String& force_suffix = String());

  // Memory files (hxf_memoryfile.h): read a copy of data, or write into memory.
  void SetMemoryReadMode(const void* data, int64 size);
  void SetMemoryWriteMode(MemoryFileStruct* memory);
  // Network files (hxf_network.h): read what the connection's other end sends until it closes
  // its side, or send what is written when the file is closed. Null (or a connection that is
  // not open) leads to the path again; the connection is null once it was closed.
  void SetIpConnection(IpConnection* ipc);
  IpConnection* GetIpConnection() const;

  HxfFilenameStore* Store() { return &store_; }
  const HxfFilenameStore* Store() const { return &store_; }

 private:
  HxfFilenameStore store_;
};

// A new Filename: a with the components of b appended; a and b stay as they are.
Filename operator+(const Filename& a, const Filename& b);

#endif
