#pragma once
// SHA-256 and HMAC-SHA256, small and dependency-free. Used to sign the receipts of the local
// purchase store; not meant for bulk hashing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;

  Sha256();
  void Update(std::string_view data);
  void Update(const uint8_t* data, size_t size);
  // Finishes the hash; the object is reset afterwards and may be reused.
  Digest Finish();

  static Digest Hash(std::string_view data);
  static Digest Hmac(std::string_view key, std::string_view message);
  // Lower-case hex of a digest (64 characters).
  static std::string Hex(const Digest& digest);
  // Compares two texts in time that depends only on their lengths (for signatures).
  static bool ConstantTimeEqual(std::string_view a, std::string_view b);

 private:
  void Reset();
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_;
  size_t buffered_ = 0;
  uint64_t totalBytes_ = 0;
};

}  // namespace engine
