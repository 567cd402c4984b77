// Files that cannot be read or edited as plain text: their text is sealed with
// a key made from a password (XSalsa20 and Poly1305, from libsodium), so that a
// changed byte or the wrong password is found out instead of read as data. On
// disk the text is GB18030; in memory it is UTF-8.
//
// A file is always changed under a lock (flock on "<file>.lock" beside it) and
// replaced whole: it is read afresh, the new content goes to a file beside it,
// reaches the disk, and only then takes the old one's name, so that after a
// crash at any moment the file holds the old text or the new one, and two
// copies of the game never write over each other. A file that is there but
// does not open is never overwritten: it is kept under a new name beside it,
// for its owner to rescue (the newest few of those are kept). A file that
// cannot be read now, for an I/O or permission error, is left alone.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "files/disk.h"
#include "game/platform.h"

namespace vozi {

// No file this game writes comes near this; anything larger is not one of
// ours, and reading it would only cost time and memory.
inline constexpr std::size_t kLargestSealedFile = 64 * 1024;
// How many damaged files are kept aside, the newest ones.
inline constexpr int kSetAsideFilesKept = 5;

[[nodiscard]] SealedText readSealedFile(const std::string& path, const std::string& password,
                                        Disk& disk = Disk::real());
// Reads the file afresh under its lock and puts what `edit` makes of it in its
// place.
SealedChange changeSealedFile(const std::string& path, const std::string& password,
                              const SealedEdit& edit, Disk& disk = Disk::real());
// Seals the UTF-8 text and puts it in place of the file; false when it could
// not, or when the file there could not be read.
[[nodiscard]] bool writeSealedFile(const std::string& path, const std::string& password,
                                   const std::string& text, Disk& disk = Disk::real());

// The sealing itself, in memory: the bytes of a file and back. Unsealing gives
// nothing for bytes that are not a sealed file, sealed with this password, of
// GB18030 text.
[[nodiscard]] std::string sealText(const std::string& text, const std::string& password);
[[nodiscard]] std::optional<std::string> unsealText(const std::string& sealed,
                                                    const std::string& password);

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

  // The first read of a file also clears away what a crashed save left.
  [[nodiscard]] SealedText read(const std::string& path, const std::string& password);
  SealedChange change(const std::string& path, const std::string& password, const SealedEdit& edit);
  bool write(const std::string& path, const std::string& password, const std::string& text);

  // Where a write of the file named `path` goes.
  [[nodiscard]] std::string placeOf(const std::string& path) const;

 private:
  Folders folders_;
  Disk* disk_;
  std::set<std::string> tidied_;
};

}  // namespace vozi
