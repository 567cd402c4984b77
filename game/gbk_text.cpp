/*
 * Converts text between UTF-8 and GB18030 through the generated table, and measures and trims
 * UTF-8 text by the bytes it takes in GB18030. fromUtf8 decodes each UTF-8 character with
 * nextCharacter and encodes it with the Encoder, the table inverted and built once on first use.
 * toUtf8 looks up two-byte codes by index and four-byte codes by a binary search over the runs.
 * Broken UTF-8 becomes one "?" per sequence, while broken GB18030 makes toUtf8 return nullopt.
 */
#include "game/gbk_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/gbk_table.h"

namespace vozi::gbk {
namespace {

using table::FourByteRun;

// Length of the UTF-8 sequence starting at `at`; 1 for a broken byte, which
// then stands for one character that cannot be converted.
int utf8Length(const std::string& s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A continuation
  // byte (10xxxxxx) or F8..FF as lead gives 0.
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) return 1;
  for (int i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

constexpr char32_t kBroken = 0xFFFFFFFF;

// The character starting at `at` and the bytes it takes. A sequence that is
// not a character (overlong, a surrogate, beyond U+10FFFF, cut short) is
// kBroken and takes the bytes utf8Length gives it: one "?" in GB18030 each.
std::pair<char32_t, int> nextCharacter(const std::string& s, std::size_t at) {
  const int length = utf8Length(s, at);
  const auto byte = [&](int i) {
    return static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  };
  const unsigned lead = byte(0);
  if (length == 1) return {lead < 0x80 ? lead : kBroken, 1};
  // 0x7F >> length keeps the lead's payload bits, 0x0F for three bytes. E4 B8 80 gives 4, then 4
  // << 6 | 0x38 = 0x138, then 0x138 << 6 | 0 = 0x4E00.
  char32_t codePoint = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) codePoint = codePoint << 6 | (byte(i) & 0x3F);
  // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence must
  // reach.
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = codePoint >= kSmallest[static_cast<std::size_t>(length)] &&
                     codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
  return {valid ? codePoint : kBroken, length};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The table turned around, made once: the two-byte code of each character
// that has one, and the four-byte runs in Unicode's order.
class Encoder {
 public:
  Encoder() {
    for (int index = 0; index < table::kTwoByteCount; ++index) {
      const char32_t c = table::kTwoByteCodePoints[index];
      if (c == 0) continue;
      // Stores the index plus one so that 0 in the vector means no two-byte code; the largest,
      // 23940, fits in 16 bits.
      if (c < kFirstPlaneSize) {
        twoByteOfFirstPlane_[c] = static_cast<std::uint16_t>(index + 1);
      } else {
        twoByteBeyond_.emplace_back(c, index);
      }
    }
    std::sort(twoByteBeyond_.begin(), twoByteBeyond_.end());
    runs_.assign(table::kFourByteRuns, table::kFourByteRuns + table::kFourByteRunCount);
    // runOf searches by code point, so the runs are sorted by it here; the table's own order
    // serves fourByteCharacter.
    std::sort(runs_.begin(), runs_.end(), [](const FourByteRun& a, const FourByteRun& b) {
      return a.firstCodePoint < b.firstCodePoint;
    });
  }

  // Bytes of the character's code ("?" for one that has none).
  [[nodiscard]] int lengthOf(char32_t c) const {
    // Chooses in the same order as append, so width agrees with the bytes fromUtf8 writes.
    if (c < 0x80) return 1;
    if (twoByteIndexOf(c) >= 0) return 2;
    return runOf(c) != nullptr ? 4 : 1;
  }

  // Appends the character's code, or "?" when it has none.
  void append(std::string& out, char32_t c) const {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const int index = twoByteIndexOf(c); index >= 0) {
      // Index 63 has trail place 63, which skips 0x7F and becomes 0x80; index 190 is lead 0x82,
      // trail 0x40.
      const int trail = index % 190;
      out += static_cast<char>(0x81 + index / 190);
      out += static_cast<char>(trail < 0x3F ? 0x40 + trail : 0x41 + trail);
    } else if (const FourByteRun* run = runOf(c)) {
      // The linear number splits into digits of base 126 and 10 alternately: linear 0 writes 81 30
      // 81 30 and linear 10 writes 81 30 82 30.
      const std::uint32_t linear = run->firstLinear + (c - run->firstCodePoint);
      out += static_cast<char>(0x81 + linear / 12600);
      out += static_cast<char>(0x30 + linear / 1260 % 10);
      out += static_cast<char>(0x81 + linear / 10 % 126);
      out += static_cast<char>(0x30 + linear % 10);
    } else {
      out += '?';
    }
  }

 private:
  static constexpr char32_t kFirstPlaneSize = 0x10000;

  [[nodiscard]] int twoByteIndexOf(char32_t c) const {
    if (c < kFirstPlaneSize) return twoByteOfFirstPlane_[c] - 1;
    // The pair (c, -1) sorts before any (c, index), so lower_bound stops on c's own entry when
    // there is one.
    const auto it = std::lower_bound(twoByteBeyond_.begin(), twoByteBeyond_.end(),
                                     std::pair<char32_t, int>(c, -1));
    return it != twoByteBeyond_.end() && it->first == c ? it->second : -1;
  }

  [[nodiscard]] const FourByteRun* runOf(char32_t c) const {
    // The last run starting at or below c is the only one that can hold it; the unsigned
    // difference checks that c lies within its count.
    auto it = std::upper_bound(
        runs_.begin(), runs_.end(), c,
        [](char32_t value, const FourByteRun& run) { return value < run.firstCodePoint; });
    if (it == runs_.begin()) return nullptr;
    --it;
    return c - it->firstCodePoint < it->count ? &*it : nullptr;
  }

  std::vector<std::uint16_t> twoByteOfFirstPlane_ = std::vector<std::uint16_t>(kFirstPlaneSize);
  std::vector<std::pair<char32_t, int>> twoByteBeyond_;
  std::vector<FourByteRun> runs_;
};

const Encoder& encoder() {
  static const Encoder made;
  return made;
}

// The character of a four-byte code, by its linear number; kBroken for none.
char32_t fourByteCharacter(std::uint32_t linear) {
  const FourByteRun* end = table::kFourByteRuns + table::kFourByteRunCount;
  const FourByteRun* run = std::upper_bound(
      table::kFourByteRuns, end, linear,
      [](std::uint32_t value, const FourByteRun& r) { return value < r.firstLinear; });
  if (run == table::kFourByteRuns) return kBroken;
  --run;
  return linear - run->firstLinear < run->count ? run->firstCodePoint + (linear - run->firstLinear)
                                                : kBroken;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// Length of the GB18030 character whose first byte is at `at`: one byte for
// ASCII, four when the second byte is a digit, two otherwise.
std::size_t gb18030Length(const std::string& bytes, std::size_t at) {
  // A lone final byte counts as one. cut only feeds this the output of fromUtf8, where a digit as
  // second byte marks a four-byte code.
  if (static_cast<unsigned char>(bytes[at]) < 0x80 || at + 1 >= bytes.size()) return 1;
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return (second >= 0x30 && second <= 0x39) ? 4 : 2;
}

}  // namespace

std::string fromUtf8(const std::string& utf8) {
  const Encoder& codes = encoder();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [character, length] = nextCharacter(utf8, at);
    if (character == kBroken) {
      out += '?';
    } else {
      codes.append(out, character);
    }
    at += static_cast<std::size_t>(length);
  }
  return out;
}

std::optional<std::string> toUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    if (byte(0) < 0x80) {
      out += static_cast<char>(byte(0));
      ++at;
      continue;
    }
    // A lead of 0x80 or 0xFF, or a lead as the final byte, fails the whole conversion rather than
    // being replaced.
    if (!inRange(byte(0), 0x81, 0xFE) || at + 1 >= bytes.size()) return std::nullopt;
    char32_t character = kBroken;
    if (inRange(byte(1), 0x30, 0x39)) {
      if (at + 3 >= bytes.size() || !inRange(byte(2), 0x81, 0xFE) ||
          !inRange(byte(3), 0x30, 0x39)) {
        return std::nullopt;
      }
      // Same linear number as the table uses: 81 30 82 30 gives ((0 × 10) + 0) × 1260 + 1 × 10 + 0
      // = 10.
      character = fourByteCharacter(((byte(0) - 0x81u) * 10 + (byte(1) - 0x30u)) * 1260 +
                                    (byte(2) - 0x81u) * 10 + (byte(3) - 0x30u));
      at += 4;
    } else if (inRange(byte(1), 0x40, 0x7E) || inRange(byte(1), 0x80, 0xFE)) {
      const int trail = byte(1) < 0x80 ? byte(1) - 0x40 : byte(1) - 0x41;
      const char32_t c = table::kTwoByteCodePoints[(byte(0) - 0x81) * 190 + trail];
      if (c != 0) character = c;
      at += 2;
    }
    // A second byte outside 30..39, 40..7E and 80..FE, such as 0x7F, or a zero table entry leaves
    // character kBroken and fails the conversion here.
    if (character == kBroken) return std::nullopt;
    appendUtf8(out, character);
  }
  return out;
}

int width(const std::string& utf8) {
  const Encoder& codes = encoder();
  int bytes = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [character, length] = nextCharacter(utf8, at);
    bytes += character == kBroken ? 1 : codes.lengthOf(character);
    at += static_cast<std::size_t>(length);
  }
  return bytes;
}

std::string padLeft(const std::string& utf8, int cellWidth) {
  // Pads on the left only; text already wider than the cell comes back unchanged, not cut. "10" in
  // a cell of 5 gets three spaces.
  const int missing = cellWidth - width(utf8);
  return missing > 0 ? std::string(static_cast<std::size_t>(missing), ' ') + utf8 : utf8;
}

// Works on the GB18030 bytes so no character is split: with maxBytes 3 and two two-byte
// characters, only the first is kept. A negative maxBytes keeps nothing.
std::string cut(const std::string& utf8, int maxBytes) {
  const std::string bytes = fromUtf8(utf8);
  std::size_t kept = 0;
  while (kept < bytes.size()) {
    const std::size_t next = kept + gb18030Length(bytes, kept);
    if (next > static_cast<std::size_t>(std::max(maxBytes, 0))) break;
    kept = next;
  }
  return toUtf8(bytes.substr(0, kept)).value_or(std::string());
}

}  // namespace vozi::gbk
