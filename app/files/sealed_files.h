// Files that cannot be read or edited as plain text: their text is sealed with
// a key made from a password (XSalsa20 and Poly1305, from libsodium), so that a
// changed byte or the wrong password is found out instead of read as data. On
// disk the text is GB18030; in memory it is UTF-8.
//
// A file is always replaced whole: the new content goes to a file beside it,
// reaches the disk, and only then takes the old one's name, so that after a
// crash at any moment the file holds the old text or the new one. A file that
// is there but does not open is never overwritten: it is kept under a new name
// beside it, for its owner to rescue.
#pragma once

#include <string>

#include "app/files/disk.h"
#include "game/platform.h"

namespace vozi {

[[nodiscard]] SealedText readSealedFile(const std::string& path, const std::string& password);
// Seals the UTF-8 text and puts it in place of the file; false when it could not.
[[nodiscard]] bool writeSealedFile(const std::string& path, const std::string& password,
                                   const std::string& text, Disk& disk = Disk::real());

// $XDG_DATA_HOME/vozi, or ~/.local/share/vozi: where a player's own files go
// when the program's folder is not theirs to write.
[[nodiscard]] std::string userDataFolder();

// The protected files the game names in its program's folder, placed where
// this desktop lets them live. A game run from its own folder (unpacked or
// just built) keeps them there while that folder can be written; an installed
// game, or one whose folder is read-only, keeps them in the user's data
// folder, made when first needed. A file still in the program's folder is read
// until one exists in the data folder.
class SealedFiles {
 public:
  struct Folders {
    std::string program;
    std::string userData;
    bool keepBesideProgram = true;
  };

  explicit SealedFiles(Folders folders, Disk& disk = Disk::real());

  [[nodiscard]] SealedText read(const std::string& path, const std::string& password) const;
  bool write(const std::string& path, const std::string& password, const std::string& text);

  // Where a write of the file named `path` goes.
  [[nodiscard]] std::string placeOf(const std::string& path) const;

 private:
  Folders folders_;
  Disk* disk_;
};

}  // namespace vozi
