// The settings reader and writer on any plain text, with any section, key and
// value: no crash, and what is written reads back whenever it can be a line
// of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include "records/ini_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace vozi::fuzz {
namespace {

// A line break would split the line, "=" in the key or the value would split
// it elsewhere, spaces around the key are not part of it, and a key line
// beginning with "[" and ending with "]" is taken for a section header.
bool canReadBack(const std::string& section, const std::string& key, const std::string& value) {
  const auto oneLine = [](const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
  };
  return oneLine(section) && oneLine(key) && oneLine(value) && key.find('=') == std::string::npos &&
         value.find('=') == std::string::npos && trimSpaces(key) == key && !key.starts_with('[');
}

}  // namespace
}  // namespace vozi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vozi;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(8);
  const std::string value = input.ConsumeRandomLengthString(96);
  ProtectedFile file(input.ConsumeRemainingBytesAsString());

  (void)readIniValue(file, section, key);
  const bool written = writeIniValue(file, section, key, value);
  if (!written || !fuzz::canReadBack(section, key, value)) return 0;
  fuzz::require(readIniValue(file, section, key) == value, "a written value reads back");
  removeIniKeysOtherThan(file, section, {key});
  fuzz::require(readIniValue(file, section, key) == value, "a kept key keeps its value");
  return 0;
}
