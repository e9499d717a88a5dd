// An encrypted byte-stream file: AES in GCM mode, so that a wrong key or damaged contents
// are found when the file opens, before a single byte is read. The plain contents live in
// memory while the file is open and are encrypted when it closes.
//
// Layout on disk: "HXAE", a version byte, the key length in bits (uint16, little-endian), a
// random 12-byte nonce, the encrypted contents, and the 16-byte tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "byte_file.h"

namespace hexaform {

// Key material as the caller passes it: keyBits / 8 bytes, 128, 192 or 256 bits.
struct AesKey {
  std::string_view bytes;
  static std::optional<AesKey> from(const char* key, int32 keyBits, int32 blockSize);
};

class EncryptedFile : public ByteFile {
 public:
  ~EncryptedFile() override;
  bool openEncrypted(const FileName& name, const AesKey& key, int32 mode, int32 order);

 protected:
  bool finish() override;

 private:
  void forgetKey();

  FileName name_;  // the caller's file name, kept until the contents are written
  std::string key_;
  std::shared_ptr<Bytes> plain_;
};

std::optional<Bytes> encrypt(const Bytes& plain, const AesKey& key);
// Nothing when the key does not open the contents or they are damaged.
std::optional<Bytes> decrypt(const Bytes& sealed, const AesKey& key);

}  // namespace hexaform
