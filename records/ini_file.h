// INI-style settings in a password-protected file: "[SECTION]" header lines
// and "key=value" lines, read and changed one line at a time on the file's
// plain text, so that every other line stays exactly as it was.
//
// A section header is a line that, trimmed, begins with "[" and ends with "]";
// its name is compared without regard to the case of ASCII letters. A key line
// is any other line holding "="; its key is the text before the first "=",
// trimmed, and is compared exactly. Trimming removes ASCII and full-width
// (ideographic) spaces, nothing else.
#pragma once

#include <set>
#include <string>

#include "game/platform.h"
#include "records/protected_file.h"

namespace vozi {

// The value of the key in the section, exactly as stored after the "=", or ""
// when the file does not open or holds no such section or key. A line whose
// value itself holds "=" is never found.
[[nodiscard]] std::string readIniValue(Platform& desktop, const std::string& path,
                                       const std::string& password, const std::string& section,
                                       const std::string& key);
// Puts key=value into the section: in place of the key's line when there is
// one, else as the section's last line, else in a new section at the end.
// False, and the file untouched, when the value is empty or the file does not
// open. The file is read afresh under the desktop's lock for the change.
bool writeIniValue(Platform& desktop, const std::string& path, const std::string& password,
                   const std::string& section, const std::string& key, const std::string& value);

// The same on a file already open, so that several values change in one write.
[[nodiscard]] std::string readIniValue(ProtectedFile& file, const std::string& section,
                                       const std::string& key);
bool writeIniValue(ProtectedFile& file, const std::string& section, const std::string& key,
                   const std::string& value);
// Removes the section's key lines whose key is not among `keys`, and for each
// of those keys every line but the one a write would put its value in, so
// that the section holds those keys alone, once each.
void removeIniKeysOtherThan(ProtectedFile& file, const std::string& section,
                            const std::set<std::string>& keys);

// Without the ASCII and full-width spaces at its start (and end).
[[nodiscard]] std::string trimLeadingSpaces(const std::string& text);
[[nodiscard]] std::string trimSpaces(const std::string& text);

}  // namespace vozi
