// What the fuzz targets share: a property that fails stops the run with the
// reason, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vozi::fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Length of the UTF-8 character whose first byte is `lead`.
inline std::size_t utf8Length(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Whether the UTF-8 text came back from GBK as it was, character for
// character, but for those GB18030 as the system converts it has no form for
// (a few private-use ones), which come back as "?".
inline bool cameBack(const std::string& text, const std::string& back) {
  std::size_t at = 0;
  std::size_t backAt = 0;
  while (at < text.size() && backAt < back.size()) {
    const std::size_t length = utf8Length(text[at]);
    const std::size_t backLength = utf8Length(back[backAt]);
    if (text.compare(at, length, back, backAt, backLength) != 0 && back[backAt] != '?') {
      return false;
    }
    at += length;
    backAt += backLength;
  }
  return at == text.size() && backAt == back.size();
}

}  // namespace vozi::fuzz
