// Files being written: when the process is ended at once (a second Ctrl-C), it waits until the
// files being written are closed, and no new one is begun after that.
#pragma once

namespace hexaform {

// One file being written, for as long as the object lives.
class FileWrite {
 public:
  FileWrite();  // waits for ever once the process is ending
  ~FileWrite();
  FileWrite(const FileWrite&) = delete;
  FileWrite& operator=(const FileWrite&) = delete;

  // Returns once no file is being written; every write begun after it waits for ever.
  static void closeAll();
};

}  // namespace hexaform
