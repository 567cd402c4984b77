#include "files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vozi {

int Disk::openToRead(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool Disk::writeAll(int fd, const char* data, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool Disk::sync(int fd) {
  return ::fsync(fd) == 0;
}

bool Disk::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Disk::renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A system or file system without that flag (the browser's files in
  // memory among them): a hard link is refused just as well when the name is
  // taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

bool Disk::syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool Disk::canWriteIn(const std::string& folder) {
  return ::access(folder.c_str(), W_OK) == 0;
}

Disk& Disk::real() {
  static Disk disk;
  return disk;
}

void complainAbout(const std::string& path, const std::string& what, int error) {
  std::fprintf(stderr, "vozi: %s: %s%s%s\n", path.c_str(), what.c_str(), error ? ": " : "",
               error ? std::strerror(error) : "");
}

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

SealedText::Status readAll(int fd, std::string& bytes, std::size_t largest) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SealedText::Status::NotRead;
  if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > largest) {
    return SealedText::Status::Damaged;
  }
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return SealedText::Status::Opened;
    if (n < 0) {
      if (errno == EINTR) continue;
      return SealedText::Status::NotRead;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    // A file that grows while it is read is not ours either.
    if (bytes.size() > largest) return SealedText::Status::Damaged;
  }
}

bool replaceWhole(const std::string& path, const std::string& bytes, Disk& disk) {
  std::string fresh = path + ".XXXXXX";
  const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) {
    complainAbout(path, "cannot be written", errno);
    return false;
  }
  const bool onDisk = disk.writeAll(fd, bytes.data(), bytes.size()) && disk.sync(fd);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!onDisk || !closed || !disk.rename(fresh, path)) {
    complainAbout(path, "cannot be written", onDisk && closed ? errno : writeError);
    ::unlink(fresh.c_str());
    return false;
  }
  // The new name must reach the disk too, or a crash could bring back the old
  // file. It is in place all the same, so the change counts as written.
  if (!disk.syncFolder(folderOf(path))) complainAbout(folderOf(path), "cannot be synced", errno);
  return true;
}

}  // namespace vozi
