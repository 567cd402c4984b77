// The sealed-file reader on any bytes: nothing or a text, never a crash; and
// any text sealed comes back unsealed.
#include "app/files/sealed_files.h"
#include "game/gbk_text.h"
#include "game/names.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vozi;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)unsealText(bytes, "qorvel");
  // Text in UTF-8, as the game holds it.
  const std::string text = withoutControlCharacters(bytes);
  fuzz::require(unsealText(sealText(text, "qorvel"), "qorvel") == text, "a sealed text unseals");
  fuzz::require(!unsealText(sealText(text, "qorvel"), "guess"), "another password opens nothing");
  return 0;
}
