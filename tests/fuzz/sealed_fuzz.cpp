// The sealed-file reader on any bytes: nothing or a text, never a crash; and
// any text sealed comes back unsealed (but for the few characters GB18030 has
// no form for, which come back as "?").
#include "files/sealed_files.h"
#include "game/gbk_text.h"
#include "game/names.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vozi;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)unsealText(bytes, "qorvel");
  // Text in UTF-8, as the game holds it.
  const std::string text = withoutControlCharacters(bytes);
  const std::optional<std::string> unsealed = unsealText(sealText(text, "qorvel"), "qorvel");
  fuzz::require(unsealed && fuzz::cameBack(text, *unsealed), "a sealed text unseals");
  fuzz::require(!unsealText(sealText(text, "qorvel"), "guess"), "another password opens nothing");
  return 0;
}
