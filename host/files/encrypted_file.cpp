/*
 * Holds an AES-GCM encrypted file as plain contents in memory while it is open. openEncrypted
 * decrypts the whole file into a buffer, the inherited ByteFile methods work on that buffer, and
 * finish encrypts and saves it if the mode allows writing. Changes therefore reach the target only
 * at close, whose result tells whether saving worked.
 */
#include "encrypted_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

#include "memory_files.h"

namespace hexaform {

namespace {

constexpr unsigned char kMagic[4] = {'H', 'X', 'A', 'E'};
constexpr unsigned char kVersion = 1;
// Magic, version and the key length in bits, 7 bytes that stay readable in the file.
constexpr size_t kHeader = 4 + 1 + 2;
constexpr int kNonce = 12;
constexpr int kTag = 16;
constexpr int kAesBlock = 16;

const EVP_CIPHER* cipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_gcm();
    case 24:
      return EVP_aes_192_gcm();
    case 32:
      return EVP_aes_256_gcm();
    default:
      return nullptr;
  }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* keyData(const AesKey& key) {
  return reinterpret_cast<const unsigned char*>(key.bytes.data());
}

uint16_t keyBitsOf(const AesKey& key) { return uint16_t(key.bytes.size() * 8); }

}  // namespace

// The result only views the caller's bytes, so they must outlive it. 256 bits give a view of 32
// bytes; a length without a matching cipher gives nothing.
std::optional<AesKey> AesKey::from(const char* key, int32 keyBits, int32 blockSize) {
  if (!key || blockSize != kAesBlock || keyBits % 8 != 0 || !cipherFor(size_t(keyBits / 8)))
    return std::nullopt;
  return AesKey{std::string_view(key, size_t(keyBits / 8))};
}

std::optional<Bytes> encrypt(const Bytes& plain, const AesKey& key) {
  CipherContext ctx = newContext();
  // Header, nonce, ciphertext and tag in this order: 100 plain bytes make 7 + 12 + 100 + 16 = 135.
  // GCM does not pad, so the ciphertext is as long as the plain text.
  Bytes sealed(kHeader + kNonce + plain.size() + kTag);
  std::memcpy(sealed.data(), kMagic, 4);
  sealed[4] = kVersion;
  uint16_t bits = keyBitsOf(key);
  // Low byte first: 256 is stored as 0, 1.
  sealed[5] = uint8_t(bits & 0xFF);
  sealed[6] = uint8_t(bits >> 8);
  unsigned char* nonce = sealed.data() + kHeader;
  unsigned char* body = nonce + kNonce;
  int n = 0, tail = 0;
  // Each call draws a new nonce, because GCM loses its protection when one repeats under the same
  // key. The update without an output buffer feeds in the header as additional data, so the tag
  // covers it although it is not encrypted.
  if (!ctx || RAND_bytes(nonce, kNonce) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), cipherFor(key.bytes.size()), nullptr, keyData(key), nonce) !=
          1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, sealed.data(), int(kHeader)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), body, &n, plain.data(), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), body + n, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, body + plain.size()) != 1)
    return std::nullopt;
  return sealed;
}

std::optional<Bytes> decrypt(const Bytes& sealed, const AesKey& key) {
  // The size is tested first: the reads of the header and the subtraction for the body's size rely
  // on it.
  if (sealed.size() < kHeader + kNonce + kTag || std::memcmp(sealed.data(), kMagic, 4) != 0 ||
      sealed[4] != kVersion || (sealed[5] | sealed[6] << 8) != keyBitsOf(key))
    return std::nullopt;
  CipherContext ctx = newContext();
  const unsigned char* nonce = sealed.data() + kHeader;
  const unsigned char* body = nonce + kNonce;
  size_t size = sealed.size() - kHeader - kNonce - kTag;
  Bytes plain(size);
  // A copy, because the control call takes a pointer to non-const data.
  Bytes tag(body + size, body + size + kTag);
  int n = 0, tail = 0;
  // The header goes in as additional data just as in encrypt, or the tag would not match. The tag
  // must be set before the final call, which compares it; until that succeeds the decrypted bytes
  // are unverified.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), cipherFor(key.bytes.size()), nullptr, keyData(key), nonce) !=
          1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, sealed.data(), int(kHeader)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &n, body, int(size)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &tail) != 1) {
    // On failure the buffer may already hold unverified plain text, so it is wiped before it is
    // freed.
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

// Closes while the object is still an EncryptedFile, so that its own finish saves the contents.
EncryptedFile::~EncryptedFile() { close(); }

bool EncryptedFile::openEncrypted(const FileName& name, const AesKey& key, int32 mode,
                                  int32 order) {
  close();
  setError(FILEERROR_NONE);
  bool writes = mode != FILEOPEN_READ;
  // A target that cannot take the contents fails now, not when the file closes.
  std::optional<Bytes> sealed = mode == FILEOPEN_WRITE ? std::nullopt : loadAll(name);
  bool openable = writes ? openStorage(name, FILEOPEN_APPEND) != nullptr : sealed.has_value();
  if (!openable) {
    fail(FILEERROR_OPEN);
    return false;
  }
  // Stays empty for FILEOPEN_WRITE, and in the other writing modes when the target is empty or
  // could not be loaded but can be opened.
  auto plain = std::make_shared<Bytes>();
  // Only a file being started afresh may hold nothing; everything else must open with the key.
  if (sealed && (mode == FILEOPEN_READ || !sealed->empty())) {
    std::optional<Bytes> opened = decrypt(*sealed, key);
    // Nothing has been adopted yet, so after a wrong key the file stays closed.
    if (!opened) {
      fail(FILEERROR_WRONG_KEY);
      return false;
    }
    *plain = std::move(*opened);
  }
  // The key is copied because finish needs it at close, when the caller's bytes may be gone. The
  // buffer is shared with the storage, so finish sees what was written.
  name_ = name;
  key_.assign(key.bytes);
  plain_ = plain;
  adopt(std::make_unique<BufferStorage>(plain, writes), mode, order);
  if (mode == FILEOPEN_APPEND) storage()->seek(storage()->length());
  return true;
}

bool EncryptedFile::finish() {
  // Only contents opened with a key are sealed; a plain Open of this file has none.
  if (!plain_) return true;
  bool ok = true;
  if (mode() != FILEOPEN_READ) {
    std::optional<Bytes> sealed = encrypt(*plain_, AesKey{key_});
    ok = sealed && saveAll(name_, *sealed);
  }
  // Comes after the sealing, which needs both contents and key, and also runs when saving failed:
  // the plain contents are gone then.
  OPENSSL_cleanse(plain_->data(), plain_->size());
  plain_.reset();
  forgetKey();
  return ok;
}

void EncryptedFile::forgetKey() {
  // Must precede clear(), which sets the size to 0 and would leave nothing to wipe. Unlike a plain
  // memset, OPENSSL_cleanse is not optimized away.
  OPENSSL_cleanse(key_.data(), key_.size());
  key_.clear();
}

}  // namespace hexaform
