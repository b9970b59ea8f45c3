#pragma once

#include <cstdint>

#include "board/cell.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zantrix {

// The cells of the 42-byte board text at p that hold "X" and "O", one bit per cell index;
// false when a byte is other than "X", "O" and "#". Both readers of board texts in learned
// files need it for every record, so it compares 16 bytes at a time where it can.
#if defined(__SSE2__)
inline bool board_marks(const char* p, std::uint64_t& x, std::uint64_t& o) {
  // Bytes 0-15, 16-31 and 26-41, whose first six are known already.
  const __m128i parts[3]{_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 26))};
  const __m128i marks_x = _mm_set1_epi8('X'), marks_o = _mm_set1_epi8('O'), empties = _mm_set1_epi8('#');
  std::uint64_t bits_x[3], bits_o[3];
  unsigned known = 0xffff;
  for (int i = 0; i < 3; ++i) {
    const __m128i is_x = _mm_cmpeq_epi8(parts[i], marks_x), is_o = _mm_cmpeq_epi8(parts[i], marks_o);
    known &= static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(is_x, is_o), _mm_cmpeq_epi8(parts[i], empties))));
    bits_x[i] = static_cast<unsigned>(_mm_movemask_epi8(is_x));
    bits_o[i] = static_cast<unsigned>(_mm_movemask_epi8(is_o));
  }
  x = bits_x[0] | bits_x[1] << 16 | (bits_x[2] >> 6) << 32;
  o = bits_o[0] | bits_o[1] << 16 | (bits_o[2] >> 6) << 32;
  return known == 0xffff;
}
#else
inline bool board_marks(const char* p, std::uint64_t& x, std::uint64_t& o) {
  x = o = 0;
  bool known = true;
  for (int k = 0; k < kCells; ++k) {
    x |= static_cast<std::uint64_t>(p[k] == 'X') << k;
    o |= static_cast<std::uint64_t>(p[k] == 'O') << k;
    known &= p[k] == 'X' || p[k] == 'O' || p[k] == '#';
  }
  return known;
}
#endif

}  // namespace zantrix
