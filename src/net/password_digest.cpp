/*
 * Derives a fixed hexadecimal text from the first 64 bytes of a password by mixing them into four
 * 32-bit words, using a 64-entry table built from two seeds and four mix functions per byte
 * position.
 */
#include "net/password_digest.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace net {
namespace {

constexpr std::size_t kBlockSize = 64;
constexpr uint32_t kTableSeeds[2] = {3, 5};
constexpr uint32_t kInitialState[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu,
                                       0x10325476u};
constexpr uint32_t kMask = 0x5A3Cu;
constexpr uint64_t kModulus = 4294967291u;  // the largest 32-bit prime

using Mix = uint32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

uint32_t Mix1(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return (a | b) & (c | d);
}
uint32_t Mix2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return a | b | c | d;
}
uint32_t Mix3(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return (b & ~a) | (c & ~d);
}
uint32_t Mix4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return (a & ~b) ^ (d & ~c);
}

uint32_t AddReduced(uint32_t word, uint32_t value) {
  return static_cast<uint32_t>((uint64_t{word} + value) % kModulus);
}

}  // namespace

std::string PasswordDigest(const std::string& password) {
  std::array<uint32_t, kBlockSize> table{};
  table[0] = kTableSeeds[0];
  table[1] = kTableSeeds[1];
  // Each entry is the sum of the two before, wrapping at 2^32: 3, 5, 8, 13, 21 and so on.
  for (std::size_t k = 2; k < 32; ++k) table[k] = table[k - 1] + table[k - 2];
  // The upper half mirrors the lower, so table[32] equals table[31] and table[63] equals table[0],
  // which is 3.
  for (std::size_t k = 32; k < kBlockSize; ++k) table[k] = table[63 - k];

  uint32_t a = kInitialState[0], b = kInitialState[1], c = kInitialState[2],
           d = kInitialState[3];
  for (std::size_t p = 0; p < kBlockSize; ++p) {
    // Bytes past the password are zero; a byte of 128 or more is taken as
    // a negative number, sign bits and all.
    const int8_t byte =
        p < password.size() ? static_cast<int8_t>(password[p]) : 0;
    // A byte of 0xE9 becomes 0xFFFFFFE9 here, so it sets nearly every bit of x.
    const uint32_t x = (table[p] * static_cast<uint32_t>(p)) | kMask |
                       static_cast<uint32_t>(int32_t{byte});
    for (Mix mix : {Mix1, Mix2, Mix3, Mix4}) {
      // Each step feeds the words already updated in this round into the next, so the order of
      // these four lines changes the result.
      a = AddReduced(a, mix(d, c, b, x));
      b = AddReduced(b, mix(c, d, a, x));
      c = AddReduced(c, mix(b, a, d, x));
      d = AddReduced(d, mix(a, b, c, x));
    }
  }
  char text[4 * 8 + 1];
  // Each %x writes at most eight digits, so 32 characters and the terminator always fit.
  std::snprintf(text, sizeof text, "%x%x%x%x", a, b, c, d);
  return text;
}

}  // namespace net
