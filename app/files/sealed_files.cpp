/*
 * Reads and writes files whose bytes are the magic, a random salt, a nonce, then the secretbox
 * ciphertext with its MAC. Each file's key is hashed from the password with that file's salt. A
 * write checks the old file first and sets it aside when it is there but will not open, then fills
 * a temporary file beside it, syncs it, renames it over the old name and syncs the folder.
 * SealedFiles only chooses the path: beside the program or under the user's data folder.
 */
#include "app/files/sealed_files.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/gbk_text.h"

namespace vozi {
namespace {

namespace fs = std::filesystem;

// "vozi sealed file, first format".
constexpr char kMagic[] = {'V', 'O', 'Z', 'I', 'S', 'F', '0', '1'};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kSaltSize = 16;
// With libsodium's 24-byte secretbox nonce the header is 8 + 16 + 24 = 48 bytes, and with the
// 16-byte MAC no valid file is shorter than 64.
constexpr std::size_t kHeaderSize = kMagicSize + kSaltSize + crypto_secretbox_NONCEBYTES;

using Bytes = std::vector<unsigned char>;

bool sodiumReady() {
  // The static is set once, by the first caller; sodium_init returns 1 when already done, which
  // still counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The password is written in the program, so a slow key derivation would add
// nothing; the salt makes every file's key its own.
Bytes keyFor(const std::string& password, const unsigned char* salt) {
  Bytes key(crypto_secretbox_KEYBYTES);
  // The salt is passed as the hash's key, so the same password with two salts gives two unrelated
  // keys.
  crypto_generichash(key.data(), key.size(),
                     reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                     kSaltSize);
  return key;
}

// The whole file; nullopt with errno set when it could not be read.
std::optional<Bytes> readWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Bytes bytes;
  unsigned char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // errno is kept before close(), which could overwrite it.
  const int readError = n < 0 ? errno : 0;
  ::close(fd);
  if (readError != 0) {
    errno = readError;
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> unseal(const Bytes& sealed, const std::string& password) {
  // The size check keeps the plaintext length below from going negative; a short file or wrong
  // magic reads as Unreadable, not Missing.
  if (!sodiumReady() || sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
      !std::equal(kMagic, kMagic + kMagicSize, sealed.begin())) {
    return std::nullopt;
  }
  const unsigned char* salt = sealed.data() + kMagicSize;
  const unsigned char* nonce = salt + kSaltSize;
  const Bytes key = keyFor(password, salt);
  // For example, a 70-byte file holds 70 - 48 - 16 = 6 bytes of text.
  Bytes plain(sealed.size() - kHeaderSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), sealed.data() + kHeaderSize,
                                 sealed.size() - kHeaderSize, nonce, key.data()) != 0) {
    return std::nullopt;
  }
  return gbk::toUtf8(std::string(plain.begin(), plain.end()));
}

Bytes seal(const std::string& text, const std::string& password) {
  const std::string plain = gbk::fromUtf8(text);
  Bytes sealed(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
  std::copy(kMagic, kMagic + kMagicSize, sealed.begin());
  unsigned char* salt = sealed.data() + kMagicSize;
  unsigned char* nonce = salt + kSaltSize;
  // A fresh salt and nonce on every write means no key and nonce pair is ever reused.
  randombytes_buf(salt, kSaltSize);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  const Bytes key = keyFor(password, salt);
  crypto_secretbox_easy(sealed.data() + kHeaderSize,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        key.data());
  return sealed;
}

std::string folderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  // A bare name such as "ranking.scfg" has no parent, so its folder is ".".
  return folder.empty() ? "." : folder;
}

bool exists(const std::string& path) {
  struct stat info {};
  // lstat counts a dangling symbolic link as a taken name too.
  return ::lstat(path.c_str(), &info) == 0;
}

// "ranking.scfg.unreadable-20261212-153000", with a number added when a file
// of that name is already there.
std::string nameForUnreadable(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = path + ".unreadable-" + stamp;
  // The first clash tries "-2", then "-3", until a free name is found.
  for (int n = 2; exists(name); ++n) name = path + ".unreadable-" + stamp + "-" + std::to_string(n);
  return name;
}

// A file that is there but does not open with the password is kept, not
// overwritten; false when it could not be moved out of the way.
bool setAsideIfUnreadable(const std::string& path, const std::string& password, Disk& disk) {
  // Missing and Opened both let the write go ahead; only a file that exists but fails to unseal is
  // renamed.
  if (readSealedFile(path, password).status != SealedText::Status::Unreadable) return true;
  return disk.rename(path, nameForUnreadable(path));
}

bool isInside(const std::string& path, const std::string& folder) {
  // "/opt/vozi/x" is inside "/opt/vozi", but "/opt/vozix" and "/opt/vozi" itself are not.
  return !folder.empty() && path.size() > folder.size() + 1 &&
         path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

SealedText readSealedFile(const std::string& path, const std::string& password) {
  const std::optional<Bytes> sealed = readWhole(path);
  if (!sealed) {
    // Any other failure, such as EACCES, is reported as Unreadable.
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? SealedText::Status::Missing : SealedText::Status::Unreadable, {}};
  }
  std::optional<std::string> text = unseal(*sealed, password);
  if (!text) return {SealedText::Status::Unreadable, {}};
  return {SealedText::Status::Opened, std::move(*text)};
}

bool writeSealedFile(const std::string& path, const std::string& password, const std::string& text,
                     Disk& disk) {
  if (!sodiumReady() || !setAsideIfUnreadable(path, password, disk)) return false;
  const Bytes sealed = seal(text, password);

  std::string fresh = path + ".XXXXXX";
  // mkostemp fills in the six X's and creates the file exclusively, and in the same folder, so the
  // rename stays on one file system.
  const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool onDisk =
      disk.writeAll(fd, reinterpret_cast<const char*>(sealed.data()), sealed.size()) &&
      disk.sync(fd);
  const bool closed = ::close(fd) == 0;
  // On any failure the temporary file is removed and the old file keeps its name and content.
  if (!onDisk || !closed || !disk.rename(fresh, path)) {
    ::unlink(fresh.c_str());
    return false;
  }
  // The new name must reach the disk too, or a crash could bring back the old file.
  return disk.syncFolder(folderOf(path));
}

std::string userDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG spec requires.
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/vozi";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/vozi";
}

SealedFiles::SealedFiles(Folders folders, Disk& disk)
    : folders_(std::move(folders)), disk_(&disk) {}

std::string SealedFiles::placeOf(const std::string& path) const {
  if (!isInside(path, folders_.program)) return path;
  if (folders_.keepBesideProgram && disk_->canWriteIn(folderOf(path))) return path;
  // With program "/opt/vozi" and userData "~/.local/share/vozi", "/opt/vozi/ranking.scfg" maps to
  // "~/.local/share/vozi/ranking.scfg".
  return folders_.userData + path.substr(folders_.program.size());
}

SealedText SealedFiles::read(const std::string& path, const std::string& password) const {
  const std::string place = placeOf(path);
  SealedText found = readSealedFile(place, password);
  // The program-folder copy is read only while the data folder has no file of that name.
  if (found.status == SealedText::Status::Missing && place != path) {
    found = readSealedFile(path, password);
  }
  return found;
}

bool SealedFiles::write(const std::string& path, const std::string& password,
                        const std::string& text) {
  const std::string place = placeOf(path);
  std::error_code ignored;
  // Errors are ignored here; if the folder is still missing, mkostemp fails and the write returns
  // false.
  if (place != path) fs::create_directories(folderOf(place), ignored);
  return writeSealedFile(place, password, text, *disk_);
}

}  // namespace vozi
