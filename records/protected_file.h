// A password-protected text file as the game works on it: its plain text is
// held in memory and worked on line by line at a byte position. A file is read
// as it is with `open`; it is changed only with `change`, which reads it afresh
// under the desktop's lock and writes it back once, so that whatever another
// copy of the game saved in the meantime is built on, never written over.
// Positions count bytes of the plain text as held in memory (UTF-8), so a
// position read here is the one to come back to; lines written here end in
// CR LF.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/platform.h"

namespace vozi {

class ProtectedFile {
 public:
  // The text as given, found as `found` says.
  explicit ProtectedFile(std::string text, SealedText::Status found = SealedText::Status::Opened);

  // The file as it is now; nothing when it is missing or does not open.
  [[nodiscard]] static std::optional<ProtectedFile> open(Platform& desktop, const std::string& path,
                                                         const std::string& password);
  // Hands the file, read afresh, to `edit` and writes back what it made of it,
  // when that differs. A missing or damaged file comes empty (`found` tells
  // which; the desktop keeps a damaged one aside when it is replaced). A file
  // that cannot be read now is not handed on: nothing may be built on it.
  static SealedChange change(Platform& desktop, const std::string& path,
                             const std::string& password,
                             const std::function<void(ProtectedFile&)>& edit);

  [[nodiscard]] SealedText::Status found() const { return found_; }
  [[nodiscard]] bool atEnd() const { return position_ >= text_.size(); }
  // The next line, without its LF and a CR before it.
  std::string readLine();
  [[nodiscard]] std::size_t position() const { return position_; }
  void seek(std::size_t offset);
  void seekEnd() { position_ = text_.size(); }
  // Puts the line and CR LF at the position, moving the later text back; the
  // position then stands after it.
  void insertLine(const std::string& line);
  // Removes bytes at the position, moving the later text forward.
  void deleteBytes(std::size_t count);

  [[nodiscard]] const std::string& plainText() const { return text_; }

 private:
  std::string text_;
  SealedText::Status found_;
  std::size_t position_ = 0;
};

}  // namespace vozi
