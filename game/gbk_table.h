// The GB18030 table behind game/gbk_text.h, written at build time from the C
// library's iconv by game/gbk_table_generator.cpp.
//
// Two-byte codes are listed one by one, by index (lead − 0x81) × 190 + the
// trail's place among 40..7E, 80..FE; 0 marks a code with no character.
// Four-byte codes b1 b2 b3 b4 are counted by their linear number
// ((b1 − 0x81) × 10 + b2 − 0x30) × 1260 + (b3 − 0x81) × 10 + b4 − 0x30 and
// follow Unicode in runs, sorted by both numbers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vozi::gbk::table {

inline constexpr int kTwoByteCount = 126 * 190;
extern const std::uint32_t kTwoByteCodePoints[kTwoByteCount];

struct FourByteRun {
  std::uint32_t firstLinear;
  std::uint32_t firstCodePoint;
  std::uint32_t count;
};
extern const FourByteRun kFourByteRuns[];
extern const std::size_t kFourByteRunCount;

}  // namespace vozi::gbk::table
