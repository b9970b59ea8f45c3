#include "learning/prefix_hash.hpp"

#include <array>
#include <span>

#include "platform/system_random.hpp"

// On x86 the library picks, at the first call, the widest vector instructions the processor
// has (AVX2, AVX-512); its plain functions use SSE2 or none. A first reading of a large file
// hashes hundreds of megabytes, and the wide ones take a fraction of the time.
#if defined(__x86_64__) || defined(__i386__)
#define XXH_DISPATCH_DISABLE_REPLACE
#include <xxh_x86dispatch.h>
#define ZANTRIX_XXH3_UPDATE XXH3_128bits_update_dispatch
#else
#define ZANTRIX_XXH3_UPDATE XXH3_128bits_update
#endif

namespace zantrix {
namespace {

// XXH3's secret, drawn once for the run. Drawn whole from the random source rather than
// spread from a 64-bit seed: the same cost per byte, and every byte of it unknown.
struct Secret {
  alignas(64) std::array<std::byte, XXH3_SECRET_DEFAULT_SIZE> bytes;
};
static_assert(XXH3_SECRET_DEFAULT_SIZE >= XXH3_SECRET_SIZE_MIN);

const Secret& run_secret() {
  static const Secret secret = [] {
    Secret drawn;
    fill_from_system_random(drawn.bytes);
    return drawn;
  }();
  return secret;
}

}  // namespace

PrefixHash::PrefixHash() {
  const Secret& secret = run_secret();
  // Fails only for a secret shorter than XXH3_SECRET_SIZE_MIN, which this one is not.
  XXH3_128bits_reset_withSecret(&state_, secret.bytes.data(), secret.bytes.size());
}

void PrefixHash::add(const char* bytes, std::size_t size) {
  ZANTRIX_XXH3_UPDATE(&state_, bytes, size);
  size_ += size;
}

XXH128_hash_t PrefixHash::value() const { return XXH3_128bits_digest(&state_); }

bool operator==(const PrefixHash& a, const PrefixHash& b) {
  return a.size_ == b.size_ && XXH128_isEqual(a.value(), b.value());
}

}  // namespace zantrix
