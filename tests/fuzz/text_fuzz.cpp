// The text conversion and the name filter on any bytes: UTF-8 to GBK and back
// gives the text again (but for the few characters GB18030 has no form for,
// which come back as "?"); the control filter leaves no control character, not
// even one made of bytes its dropping brought together; and a ranking name
// fits its column, is a name, and comes back from the ranking's line.
#include <array>
#include <string_view>

#include "game/gbk_text.h"
#include "game/names.h"
#include "records/ini_file.h"
#include "records/ranking.h"
#include "records/ranking_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace vozi::fuzz {
namespace {

bool holdsControl(const std::string& text) {
  constexpr std::array<std::string_view, 2> kSeparators = {"\u2028", "\u2029"};
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[at + 1]) >= 0x80) {
      return true;
    }
    for (const std::string_view separator : kSeparators) {
      if (std::string_view(text).substr(at).starts_with(separator)) return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace vozi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vozi;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)gbk::toUtf8(bytes);

  const std::string text = withoutControlCharacters(bytes);
  fuzz::require(!fuzz::holdsControl(text), "the filter leaves no control character");
  fuzz::require(withoutControlCharacters(text) == text, "filtered text passes the filter");
  // The filter keeps only whole UTF-8 characters, so the text converts and back.
  const std::optional<std::string> back = gbk::toUtf8(gbk::fromUtf8(text));
  fuzz::require(back && fuzz::cameBack(text, *back), "UTF-8 to GBK and back");

  const std::string name = rankingNameOf(bytes);
  fuzz::require(!name.empty() && trimSpaces(name) == name, "a name, without spaces around");
  fuzz::require(gbk::width(name) <= kRankingNameBytes, "the name fits 18 bytes");
  fuzz::require(name.find('=') == std::string::npos && !fuzz::holdsControl(name),
                "the name fits one line of the file");
  RankingEntry entry;
  entry.name = name;
  fuzz::require(fuzz::cameBack(name, parseRankingLine(rankingLine(entry)).name),
                "the name comes back");
  return 0;
}
