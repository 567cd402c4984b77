// The game's GB18030 table against the C library's iconv, which it was made
// from: every character, every two-byte pair and every four-byte code, and
// broken UTF-8, must come out as iconv gives them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/gbk_text.h"

namespace vozi {
namespace {

// iconv as the game used it before it had its table: an unconvertible UTF-8
// sequence becomes "?" on the way to GB18030, while bad GB18030 gives nothing.
class IconvReference {
 public:
  IconvReference()
      : toGb_(iconv_open("GB18030", "UTF-8")), toUtf8_(iconv_open("UTF-8", "GB18030")) {}
  ~IconvReference() {
    iconv_close(toGb_);
    iconv_close(toUtf8_);
  }
  IconvReference(const IconvReference&) = delete;
  IconvReference& operator=(const IconvReference&) = delete;

  std::string fromUtf8(const std::string& in) { return convert(toGb_, in, true).value_or(""); }
  std::optional<std::string> toUtf8(const std::string& in) { return convert(toUtf8_, in, false); }

 private:
  static int utf8Length(const std::string& s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) return 1;
    for (int i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
        return 1;
      }
    }
    return length;
  }

  std::optional<std::string> convert(iconv_t cd, const std::string& in, bool substitute) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    buffer_.resize(in.size() * 4 + 16);
    std::vector<char>& buffer = buffer_;
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      std::size_t outLeft = buffer.size();
      const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), outPtr);
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      if (!substitute) return std::nullopt;
      const int skip = utf8Length(in, static_cast<std::size_t>(inPtr - in.data()));
      inPtr += skip;
      inLeft -= static_cast<std::size_t>(skip);
      out += '?';
    }
    return out;
  }

  iconv_t toGb_;
  iconv_t toUtf8_;
  std::vector<char> buffer_;
};

std::string utf8Of(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18);
    s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char b : bytes) {
    out += digits[static_cast<unsigned char>(b) >> 4];
    out += digits[static_cast<unsigned char>(b) & 0xF];
  }
  return out;
}

// Counts the differences and names the first few, rather than one failure
// per code among millions.
class Differences {
 public:
  // `describe` names the difference; it is called only for one.
  template <typename Describe>
  void check(bool same, Describe describe) {
    if (same) return;
    if (++count_ <= 5) ADD_FAILURE() << describe();
  }
  [[nodiscard]] int count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(GbkTable, EveryCharacterConvertsAsIconvDoes) {
  IconvReference iconv;
  Differences differences;
  for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = utf8Of(c);
    const std::string expected = iconv.fromUtf8(utf8);
    const std::string bytes = gbk::fromUtf8(utf8);
    differences.check(bytes == expected, [&] {
      return "UTF-8 " + hex(utf8) + " written " + hex(bytes) + ", iconv " + hex(expected);
    });
    differences.check(gbk::width(utf8) == static_cast<int>(expected.size()),
                      [&] { return "width of UTF-8 " + hex(utf8); });
    differences.check(gbk::toUtf8(bytes) == iconv.toUtf8(expected),
                      [&] { return "read back of " + hex(bytes); });
  }
  EXPECT_EQ(differences.count(), 0);
}

TEST(GbkTable, EveryCodeReadsAsIconvReadsIt) {
  IconvReference iconv;
  Differences differences;
  const auto compare = [&](const std::string& bytes) {
    differences.check(gbk::toUtf8(bytes) == iconv.toUtf8(bytes),
                      [&] { return "GB18030 " + hex(bytes); });
  };
  std::string code(1, '\0');
  for (int first = 0; first < 256; ++first) {
    code[0] = static_cast<char>(first);
    compare(code);
  }
  code.resize(2);
  for (int first = 0x80; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      code[0] = static_cast<char>(first);
      code[1] = static_cast<char>(second);
      compare(code);
    }
  }
  // Four-byte codes: every third byte, valid or not, with digits around it.
  code.resize(4);
  for (int first = 0x81; first <= 0xFE; ++first) {
    for (int second = 0x30; second <= 0x39; ++second) {
      for (int third = 0; third < 256; ++third) {
        for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
          code = {static_cast<char>(first), static_cast<char>(second), static_cast<char>(third),
                  static_cast<char>(fourth)};
          compare(code);
        }
      }
    }
  }
  EXPECT_EQ(differences.count(), 0);
}

TEST(GbkTable, BrokenTextConvertsAsIconvDoes) {
  const std::vector<std::string> utf8Cases = {
      "\xC0\x80",          // an overlong NUL
      "\xE0\x80\xAF",      // an overlong slash
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",  // a lead byte no character has
      "\xF8\x88\x80\x80\x80",
      "a\xE4\xB8",  // cut short at the end
      "\xE4\xB8"
      "a",         // cut short before a letter
      "\x80\xBF",  // continuation bytes alone
      "\xFF\xFE",
      "\xF0\x9F\x98",  // four bytes cut to three
      "\xEE\xA0\x96",  // U+E816, which has no code
      "红\xC3心\xA9"
      "A",
  };
  IconvReference iconv;
  for (const std::string& utf8 : utf8Cases) {
    EXPECT_EQ(hex(gbk::fromUtf8(utf8)), hex(iconv.fromUtf8(utf8))) << hex(utf8);
    EXPECT_EQ(gbk::width(utf8), static_cast<int>(iconv.fromUtf8(utf8).size())) << hex(utf8);
  }
  const std::vector<std::string> gbCases = {
      "\xBA",              // a lead byte alone
      "\xBA\xEC\xD0",      // the second character cut short
      "\x81\x30",          // a four-byte code cut to two
      "\x81\x30\x81",      // and to three
      "\x84\x31\xA5\x30",  // the four-byte numbers past the first plane, before the others
      "\xE3\x32\x9A\x36",  // past U+10FFFF
      "A\x80"
      "B",
  };
  for (const std::string& bytes : gbCases) {
    EXPECT_EQ(gbk::toUtf8(bytes), iconv.toUtf8(bytes)) << hex(bytes);
  }
}

}  // namespace
}  // namespace vozi
