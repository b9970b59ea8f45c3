#include "learning/prefix_hash.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zantrix {
namespace {

PrefixHash hash_of(const std::string& bytes) {
  PrefixHash hash;
  hash.add(bytes.data(), bytes.size());
  return hash;
}

std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A reading takes the bytes in whatever pieces the file gives: the hash must not depend
// on them.
TEST(PrefixHash, IsTheSameWhateverThePiecesTheBytesComeIn) {
  const std::string bytes = random_bytes(1000, 1);
  std::mt19937 random(2);
  for (int round = 0; round < 50; ++round) {
    PrefixHash hash;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t piece = std::min<std::size_t>(random() % 70, bytes.size() - at);
      hash.add(bytes.data() + at, piece);
      at += piece;
    }
    EXPECT_EQ(hash, hash_of(bytes)) << round;
    EXPECT_EQ(hash.size(), bytes.size());
  }
}

// An edit in place changes one or a few bytes: any one of them, anywhere, tells.
TEST(PrefixHash, TellsEveryByteChangedAndEveryLength) {
  const std::string bytes = random_bytes(100, 3);
  const PrefixHash original = hash_of(bytes);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (const int flip : {1, 0x80, 0xff}) {
      std::string edited = bytes;
      edited[at] = static_cast<char>(edited[at] ^ flip);
      EXPECT_FALSE(hash_of(edited) == original) << at << " " << flip;
    }
  }
  EXPECT_FALSE(hash_of(bytes.substr(0, 99)) == original);
  EXPECT_FALSE(hash_of(bytes + '\0') == original);
  EXPECT_FALSE(hash_of(std::string(64, '\0')) == hash_of(std::string(65, '\0')));
}

}  // namespace
}  // namespace zantrix
