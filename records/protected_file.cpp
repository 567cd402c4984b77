/*
 * Keeps a file's plain text in memory with a byte position for reading and editing line by line.
 * open reads the file once and gives nothing unless it opened. change passes an edit through the
 * desktop's changeSealed and hands back new text only when the edit altered it. readLine, seek and
 * insertLine leave the position within the text. deleteBytes leaves the position where it is.
 */
#include "records/protected_file.h"

#include <algorithm>
#include <utility>

namespace vozi {

ProtectedFile::ProtectedFile(std::string text, SealedText::Status found)
    : text_(std::move(text)), found_(found) {}

std::optional<ProtectedFile> ProtectedFile::open(Platform& desktop, const std::string& path,
                                                 const std::string& password) {
  SealedText sealed = desktop.readSealed(path, password);
  // A missing or damaged file yields nothing here.
  if (sealed.status != SealedText::Status::Opened) return std::nullopt;
  return ProtectedFile(std::move(sealed.text));
}

SealedChange ProtectedFile::change(Platform& desktop, const std::string& path,
                                   const std::string& password,
                                   const std::function<void(ProtectedFile&)>& edit) {
  return desktop.changeSealed(path, password, [&edit](const SealedText& found) {
    ProtectedFile file(found.text, found.status);
    edit(file);
    // An unchanged file is not written again, and a missing or damaged one is
    // not replaced by nothing.
    const bool unchanged =
        found.status == SealedText::Status::Opened ? file.text_ == found.text : file.text_.empty();
    return unchanged ? std::nullopt : std::optional<std::string>(std::move(file.text_));
  });
}

std::string ProtectedFile::readLine() {
  const std::size_t end = text_.find('\n', position_);
  // With no LF left, the rest of the text is the line. For "a\r\nb", the first call gives "a" and
  // position 3, and the second gives "b" and position 4, which is the end.
  std::string line = text_.substr(position_, end == std::string::npos ? end : end - position_);
  position_ = end == std::string::npos ? text_.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void ProtectedFile::seek(std::size_t offset) {
  // An offset past the end stands at the end.
  position_ = std::min(offset, text_.size());
}

void ProtectedFile::insertLine(const std::string& line) {
  const std::string withEnd = line + "\r\n";
  text_.insert(position_, withEnd);
  position_ += withEnd.size();
}

void ProtectedFile::deleteBytes(std::size_t count) {
  // The position does not move, and a count that runs past the end removes only what is there.
  text_.erase(position_, count);
}

}  // namespace vozi
