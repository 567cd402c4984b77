#include "files/sealed_files.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "game/gbk_text.h"

namespace vozi {
namespace {

namespace fs = std::filesystem;

// "vozi sealed file, first format".
constexpr char kMagic[] = {'V', 'O', 'Z', 'I', 'S', 'F', '0', '1'};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kHeaderSize = kMagicSize + kSaltSize + crypto_secretbox_NONCEBYTES;

// Another copy of the game holds the lock only while it saves, a few
// milliseconds; one that holds it far longer is stopped or hung, and waiting
// for it would hang this window too.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

constexpr const char* kSetAsideMark = ".unreadable-";
// mkstemp's "XXXXXX".
constexpr std::size_t kTemporarySuffixSize = 6;

using Bytes = std::vector<unsigned char>;

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The password is written in the program, so a slow key derivation would add
// nothing; the salt makes every file's key its own.
Bytes keyFor(const std::string& password, const unsigned char* salt) {
  Bytes key(crypto_secretbox_KEYBYTES);
  crypto_generichash(key.data(), key.size(),
                     reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                     kSaltSize);
  return key;
}

std::string nameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

// Held while a file is read and replaced. Every copy of the game locks
// "<file>.lock" beside the file; that file stays, empty, since removing it
// could let two copies each lock a file of their own.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    const std::string lockPath = path + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      complainAbout(lockPath, "cannot be made", errno);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK || errno == EINTR;
      if (!busy || std::chrono::steady_clock::now() > deadline) {
        complainAbout(lockPath, "cannot be locked", busy ? 0 : errno);
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(kLockRetry);
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  [[nodiscard]] bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

bool isAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "ranking.scfg.a8Zq0B": the temporary file of a save that never reached its
// rename. Only a save holding the lock has one, so under the lock any one
// found is a crashed save's.
std::vector<fs::path> leftoversOf(const std::string& path) {
  const std::string prefix = nameOf(path) + ".";
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folderOf(path), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kTemporarySuffixSize && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), isAlphanumeric) &&
        entry.is_regular_file(error)) {
      found.push_back(entry.path());
    }
  }
  return found;
}

void removeLeftovers(const std::string& path) {
  std::error_code ignored;
  for (const fs::path& leftover : leftoversOf(path)) fs::remove(leftover, ignored);
}

// A set-aside file's name after "<file>.unreadable-": its date and time, and
// its number among those of the same second (1 when it has none).
struct SetAsideName {
  std::string stamp;
  long number;
};

std::optional<SetAsideName> setAsideNameOf(const std::string& path, const std::string& name) {
  const std::string prefix = nameOf(path) + kSetAsideMark;
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-', rest.find('-') + 1);
  const long number =
      dash == std::string::npos ? 1 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
  return SetAsideName{rest.substr(0, dash), number};
}

// Newest first: by the date and time in the name, then by its number.
std::vector<std::pair<SetAsideName, fs::path>> setAsideFilesOf(const std::string& path) {
  std::vector<std::pair<SetAsideName, fs::path>> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folderOf(path), error)) {
    if (auto name = setAsideNameOf(path, entry.path().filename().string())) {
      found.emplace_back(std::move(*name), entry.path());
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.stamp, a.first.number) > std::tie(b.first.stamp, b.first.number);
  });
  return found;
}

void keepNewestSetAside(const std::string& path) {
  const auto setAside = setAsideFilesOf(path);
  std::error_code ignored;
  for (std::size_t i = kSetAsideFilesKept; i < setAside.size(); ++i) {
    fs::remove(setAside[i].second, ignored);
  }
}

// "ranking.scfg.unreadable-20261212-153000", with a number added when one of
// that second is already there; numbers only grow, so the newest is always
// the highest. The rename never replaces a file: another copy of the game may
// set one aside in the same second.
bool setAside(const std::string& path, Disk& disk) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  long number = 1;
  for (const auto& [name, file] : setAsideFilesOf(path)) {
    if (name.stamp == stamp) number = std::max(number, name.number + 1);
  }
  const std::string base = path + kSetAsideMark + stamp;
  for (int tries = 0; tries < 1000; ++tries, ++number) {
    if (disk.renameWithoutReplacing(path,
                                    number == 1 ? base : base + "-" + std::to_string(number))) {
      keepNewestSetAside(path);
      return true;
    }
    if (errno != EEXIST) break;
  }
  complainAbout(path, "cannot be set aside", errno);
  return false;
}

// Changes the file at `place`, read from `elsewhere` while there is none at
// its place.
SealedChange changeUnderLock(const std::string& place, const std::string& elsewhere,
                             const std::string& password, const SealedEdit& edit, Disk& disk) {
  if (!sodiumReady()) return SealedChange::NotWritten;
  const FileLock lock(place);
  if (!lock.held()) return SealedChange::NotWritten;
  removeLeftovers(place);
  SealedText found = readSealedFile(place, password, disk);
  bool foundInPlace = true;
  if (found.status == SealedText::Status::Missing && elsewhere != place) {
    found = readSealedFile(elsewhere, password, disk);
    foundInPlace = false;
  }
  if (found.status == SealedText::Status::NotRead) {
    complainAbout(foundInPlace ? place : elsewhere, "cannot be read now, so nothing is written",
                  errno);
    return SealedChange::NotRead;
  }
  const std::optional<std::string> text = edit(found);
  if (!text) return SealedChange::Unchanged;
  if (found.status == SealedText::Status::Damaged && foundInPlace && !setAside(place, disk)) {
    return SealedChange::NotWritten;
  }
  return replaceWhole(place, sealText(*text, password), disk) ? SealedChange::Written
                                                              : SealedChange::NotWritten;
}

bool isInside(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.size() > folder.size() + 1 &&
         path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

std::string sealText(const std::string& text, const std::string& password) {
  if (!sodiumReady()) return {};
  const std::string plain = gbk::fromUtf8(text);
  Bytes sealed(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
  std::copy(kMagic, kMagic + kMagicSize, sealed.begin());
  unsigned char* salt = sealed.data() + kMagicSize;
  unsigned char* nonce = salt + kSaltSize;
  randombytes_buf(salt, kSaltSize);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  const Bytes key = keyFor(password, salt);
  crypto_secretbox_easy(sealed.data() + kHeaderSize,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        key.data());
  return {sealed.begin(), sealed.end()};
}

std::optional<std::string> unsealText(const std::string& sealed, const std::string& password) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  if (!sodiumReady() || sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
      !std::equal(kMagic, kMagic + kMagicSize, sealed.begin())) {
    return std::nullopt;
  }
  const unsigned char* salt = bytes + kMagicSize;
  const unsigned char* nonce = salt + kSaltSize;
  const Bytes key = keyFor(password, salt);
  Bytes plain(sealed.size() - kHeaderSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), bytes + kHeaderSize, sealed.size() - kHeaderSize,
                                 nonce, key.data()) != 0) {
    return std::nullopt;
  }
  return gbk::toUtf8(std::string(plain.begin(), plain.end()));
}

SealedText readSealedFile(const std::string& path, const std::string& password, Disk& disk) {
  const int fd = disk.openToRead(path);
  if (fd < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? SealedText::Status::Missing : SealedText::Status::NotRead, {}};
  }
  std::string sealed;
  const SealedText::Status status = readAll(fd, sealed, kLargestSealedFile);
  const int readError = errno;
  ::close(fd);
  errno = readError;
  if (status != SealedText::Status::Opened) return {status, {}};
  std::optional<std::string> text = unsealText(sealed, password);
  if (!text) return {SealedText::Status::Damaged, {}};
  return {SealedText::Status::Opened, std::move(*text)};
}

SealedChange changeSealedFile(const std::string& path, const std::string& password,
                              const SealedEdit& edit, Disk& disk) {
  return changeUnderLock(path, path, password, edit, disk);
}

bool writeSealedFile(const std::string& path, const std::string& password, const std::string& text,
                     Disk& disk) {
  return changeSealedFile(
             path, password, [&text](const SealedText&) { return text; }, disk) ==
         SealedChange::Written;
}

std::string userDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/vozi";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/vozi";
}

SealedFiles::SealedFiles(Folders folders, Disk& disk)
    : folders_(std::move(folders)), disk_(&disk) {}

std::string SealedFiles::placeOf(const std::string& path) const {
  if (!isInside(path, folders_.program)) return path;
  if (folders_.keepBesideProgram && disk_->canWriteIn(folderOf(path))) return path;
  return folders_.userData + path.substr(folders_.program.size());
}

SealedText SealedFiles::read(const std::string& path, const std::string& password) {
  const std::string place = placeOf(path);
  // The lock is taken only when there is something to clear away, so that a
  // run that never saves makes no file.
  if (tidied_.insert(place).second && !leftoversOf(place).empty()) {
    const FileLock lock(place);
    if (lock.held()) removeLeftovers(place);
  }
  SealedText found = readSealedFile(place, password, *disk_);
  if (found.status == SealedText::Status::Missing && place != path) {
    found = readSealedFile(path, password, *disk_);
  }
  if (found.status == SealedText::Status::NotRead) {
    complainAbout(path, "cannot be read now, and is left as it is", errno);
  }
  return found;
}

SealedChange SealedFiles::change(const std::string& path, const std::string& password,
                                 const SealedEdit& edit) {
  const std::string place = placeOf(path);
  std::error_code ignored;
  if (place != path) fs::create_directories(folderOf(place), ignored);
  return changeUnderLock(place, path, password, edit, *disk_);
}

bool SealedFiles::write(const std::string& path, const std::string& password,
                        const std::string& text) {
  return change(path, password, [&text](const SealedText&) { return text; }) ==
         SealedChange::Written;
}

}  // namespace vozi
