// Writes the GB18030 table of game/gbk_text.cpp as C++ source, taken from the
// C library's iconv (glibc), so that every platform converts exactly as the
// desktop always has, including those whose C library cannot encode GB18030
// (the browser's).
//
//   vozi-gbk-table-generator OUTPUT.cpp
//
// GB18030 has three kinds of codes: ASCII in one byte; two bytes (lead
// 81..FE, trail 40..7E or 80..FE), listed one by one; four bytes (81..FE,
// 30..39, 81..FE, 30..39), which follow Unicode in long runs and are written
// as runs. The generator checks that the two directions are each other's
// inverse over every code point, since the game relies on that.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kTwoByteCount = 126 * 190;
constexpr std::uint32_t kFourByteCount = 126 * 10 * 126 * 10;

std::string twoByteCode(int index) {
  const int trail = index % 190;
  return {static_cast<char>(0x81 + index / 190),
          static_cast<char>(trail < 0x3F ? 0x40 + trail : 0x41 + trail)};
}

std::string fourByteCode(std::uint32_t linear) {
  return {static_cast<char>(0x81 + linear / 12600), static_cast<char>(0x30 + linear / 1260 % 10),
          static_cast<char>(0x81 + linear / 10 % 126), static_cast<char>(0x30 + linear % 10)};
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or nullopt when iconv refuses any of it.
  std::optional<std::string> operator()(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, outPtr);
  }

 private:
  iconv_t cd_;
};

std::optional<std::uint32_t> codePointOf(Converter& decode, const std::string& code) {
  const std::optional<std::string> utf32 = decode(code);
  if (!utf32 || utf32->size() != 4) return std::nullopt;
  std::uint32_t codePoint = 0;
  for (int i = 3; i >= 0; --i) codePoint = codePoint << 8 | static_cast<unsigned char>((*utf32)[i]);
  return codePoint;
}

std::string utf32le(std::uint32_t codePoint) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(codePoint >> (8 * i) & 0xFF);
  return bytes;
}

struct Run {
  std::uint32_t firstLinear;
  std::uint32_t firstCodePoint;
  std::uint32_t count;
};

bool isSurrogate(std::uint32_t codePoint) {
  return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vozi-gbk-table-generator OUTPUT.cpp\n";
    return 2;
  }
  Converter decode("UTF-32LE", "GB18030");
  Converter encode("GB18030", "UTF-32LE");
  if (!decode.ok() || !encode.ok()) {
    std::cerr << "vozi-gbk-table-generator: this C library's iconv has no GB18030\n";
    return 1;
  }

  std::vector<std::uint32_t> twoByte(kTwoByteCount, 0);
  for (int index = 0; index < kTwoByteCount; ++index) {
    twoByte[index] = codePointOf(decode, twoByteCode(index)).value_or(0);
    if (twoByte[index] != 0 && twoByte[index] < 0x80) {
      std::cerr << "vozi-gbk-table-generator: a two-byte code for an ASCII character\n";
      return 1;
    }
  }
  std::vector<Run> runs;
  for (std::uint32_t linear = 0; linear < kFourByteCount; ++linear) {
    const std::optional<std::uint32_t> codePoint = codePointOf(decode, fourByteCode(linear));
    if (!codePoint) continue;
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (last != nullptr && last->firstLinear + last->count == linear &&
        last->firstCodePoint + last->count == *codePoint) {
      ++last->count;
    } else {
      runs.push_back({linear, *codePoint, 1});
    }
  }

  // The code of each code point as the game's encoder finds it: its two-byte
  // code if it has one (six characters beyond Unicode's first plane have one
  // as well as a four-byte code, which then reads as them but is never
  // written), else its four-byte code.
  std::vector<std::string> codeOf(0x110000);
  for (const Run& run : runs) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      std::string& code = codeOf[run.firstCodePoint + i];
      if (!code.empty()) {
        std::cerr << "vozi-gbk-table-generator: two four-byte codes for one character\n";
        return 1;
      }
      code = fourByteCode(run.firstLinear + i);
    }
  }
  for (int index = 0; index < kTwoByteCount; ++index) {
    if (twoByte[index] != 0) codeOf[twoByte[index]] = twoByteCode(index);
  }
  // Each must be the code iconv writes.
  for (std::uint32_t codePoint = 0; codePoint < 0x110000; ++codePoint) {
    if (isSurrogate(codePoint)) continue;
    const std::string expected =
        codePoint < 0x80 ? std::string(1, static_cast<char>(codePoint)) : codeOf[codePoint];
    if (encode(utf32le(codePoint)).value_or("") != expected) {
      std::fprintf(stderr, "vozi-gbk-table-generator: U+%04X does not read back as itself\n",
                   codePoint);
      return 1;
    }
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by vozi-gbk-table-generator from the C library's iconv; do not edit.\n"
         "#include \"game/gbk_table.h\"\n\n"
         "namespace vozi::gbk::table {\n\n"
         "const std::uint32_t kTwoByteCodePoints[kTwoByteCount] = {";
  for (int index = 0; index < kTwoByteCount; ++index) {
    out << (index % 12 == 0 ? "\n   " : "") << ' ' << twoByte[index] << ',';
  }
  out << "\n};\n\nconst FourByteRun kFourByteRuns[] = {\n";
  for (const Run& run : runs) {
    out << "    {" << run.firstLinear << ", " << run.firstCodePoint << ", " << run.count << "},\n";
  }
  out << "};\n\nconst std::size_t kFourByteRunCount = " << runs.size()
      << ";\n\n}  // namespace vozi::gbk::table\n";
  out.close();
  if (!out) {
    std::cerr << "vozi-gbk-table-generator: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
