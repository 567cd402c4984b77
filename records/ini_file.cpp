#include "records/ini_file.h"

#include <set>
#include <string_view>
#include <vector>

namespace vozi {
namespace {

constexpr std::string_view kAsciiSpace = " ";
constexpr std::string_view kFullWidthSpace = "\u3000";

// Length of the space at the start of `text`, 0 when it begins otherwise.
std::size_t spaceAtStart(std::string_view text) {
  if (text.starts_with(kAsciiSpace)) return kAsciiSpace.size();
  if (text.starts_with(kFullWidthSpace)) return kFullWidthSpace.size();
  return 0;
}

std::size_t spaceAtEnd(std::string_view text) {
  if (text.ends_with(kAsciiSpace)) return kAsciiSpace.size();
  if (text.ends_with(kFullWidthSpace)) return kFullWidthSpace.size();
  return 0;
}

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

bool isSectionHeader(const std::string& line) {
  const std::string trimmed = trimSpaces(line);
  return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

// The whole line, untrimmed, is "[" + section + "]".
bool isHeaderOf(const std::string& line, const std::string& section) {
  return line.size() == section.size() + 2 && line.front() == '[' && line.back() == ']' &&
         equalIgnoringAsciiCase(std::string_view(line).substr(1, section.size()), section);
}

// The line cut at every "="; an empty piece after a final "=" is not counted.
std::vector<std::string> splitAtEquals(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t equals = line.find('='); equals != std::string::npos;
       equals = line.find('=', start)) {
    pieces.push_back(line.substr(start, equals - start));
    start = equals + 1;
  }
  if (start < line.size() || pieces.empty()) pieces.push_back(line.substr(start));
  return pieces;
}

// Reads from the start until the section's header; the file then stands at
// the section's first line.
bool findSection(ProtectedFile& file, const std::string& section) {
  file.seek(0);
  while (!file.atEnd()) {
    if (isHeaderOf(file.readLine(), section)) return true;
  }
  return false;
}

// A line added at the end of the file starts a line of its own, even after a
// last line that has no line break or ends in a lone CR (which only wants its
// LF: a CR LF after it would leave a CR at the end of that line).
void appendLine(ProtectedFile& file, const std::string& line) {
  const std::string& text = file.plainText();
  file.seekEnd();
  if (text.ends_with('\r')) {
    file.seek(text.size() - 1);
    file.deleteBytes(1);
    file.insertLine("");
  } else if (!text.empty() && !text.ends_with('\n')) {
    file.insertLine("");
  }
  file.insertLine(line);
}

// An empty value is never written, nor a key or section without a name.
bool isWritable(const std::string& section, const std::string& key, const std::string& value) {
  return !trimSpaces(section).empty() && !trimSpaces(key).empty() && !trimSpaces(value).empty();
}

}  // namespace

std::string trimLeadingSpaces(const std::string& text) {
  std::string_view rest = text;
  while (const std::size_t space = spaceAtStart(rest)) rest.remove_prefix(space);
  return std::string(rest);
}

std::string trimSpaces(const std::string& text) {
  const std::string rest = trimLeadingSpaces(text);
  std::string_view kept = rest;
  while (const std::size_t space = spaceAtEnd(kept)) kept.remove_suffix(space);
  return std::string(kept);
}

std::string readIniValue(ProtectedFile& file, const std::string& section, const std::string& key) {
  if (!findSection(file, section)) return "";
  while (!file.atEnd()) {
    const std::string line = file.readLine();
    if (isSectionHeader(line)) return "";
    if (line.find('=') == std::string::npos) continue;
    const std::vector<std::string> pieces = splitAtEquals(line);
    // A value that holds "=" itself splits into more pieces and is passed over.
    if (pieces.size() == 2 && trimSpaces(pieces[0]) == key) return pieces[1];
  }
  return "";
}

bool writeIniValue(ProtectedFile& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  if (!isWritable(section, key, value)) return false;
  const std::string keyLine = key + "=" + value;
  if (!findSection(file, section)) {
    appendLine(file, "[" + section + "]");
    file.insertLine(keyLine);
    return true;
  }
  while (!file.atEnd()) {
    const std::size_t lineStart = file.position();
    const std::string line = file.readLine();
    if (isSectionHeader(line)) {
      // The new key becomes the last line of its section.
      file.seek(lineStart);
      file.insertLine(keyLine);
      return true;
    }
    if (line.find('=') == std::string::npos) continue;
    const std::vector<std::string> pieces = splitAtEquals(line);
    if (pieces.size() >= 2 && trimSpaces(pieces[0]) == key) {
      // The line and its line break give way to the new line, at the same place.
      const std::size_t lineEnd = file.position();
      file.seek(lineStart);
      file.deleteBytes(lineEnd - lineStart);
      file.insertLine(pieces[0] + "=" + value);
      return true;
    }
  }
  appendLine(file, keyLine);
  return true;
}

void removeIniKeysOtherThan(ProtectedFile& file, const std::string& section,
                            const std::set<std::string>& keys) {
  if (!findSection(file, section)) return;
  std::set<std::string> seen;
  while (!file.atEnd()) {
    const std::size_t lineStart = file.position();
    const std::string line = file.readLine();
    if (isSectionHeader(line)) return;
    if (line.find('=') == std::string::npos) continue;
    // The line kept for a key is the one a write puts its value in.
    const std::vector<std::string> pieces = splitAtEquals(line);
    const std::string key = trimSpaces(pieces[0]);
    if (pieces.size() >= 2 && keys.count(key) > 0 && seen.insert(key).second) continue;
    const std::size_t lineEnd = file.position();
    file.seek(lineStart);
    file.deleteBytes(lineEnd - lineStart);
  }
}

std::string readIniValue(Platform& desktop, const std::string& path, const std::string& password,
                         const std::string& section, const std::string& key) {
  std::optional<ProtectedFile> file = ProtectedFile::open(desktop, path, password);
  if (!file) return "";
  return readIniValue(*file, section, key);
}

bool writeIniValue(Platform& desktop, const std::string& path, const std::string& password,
                   const std::string& section, const std::string& key, const std::string& value) {
  if (trimSpaces(path).empty() || !isWritable(section, key, value)) return false;
  bool written = false;
  const SealedChange change =
      ProtectedFile::change(desktop, path, password, [&](ProtectedFile& file) {
        // A file that does not open is never changed here.
        if (file.found() == SealedText::Status::Damaged) return;
        written = writeIniValue(file, section, key, value);
      });
  return written && (change == SealedChange::Written || change == SealedChange::Unchanged);
}

}  // namespace vozi
