// The few system calls that read a file or put one on the disk, behind one
// seam, so that a test can make any one of them fail and see that nothing is
// lost.
#pragma once

#include <cstddef>
#include <string>

#include "game/platform.h"

namespace vozi {

class Disk {
 public:
  virtual ~Disk() = default;

  // The real calls; each returns false (or -1) when the system refused, with
  // errno telling why.
  // Opens for reading without ever waiting: a FIFO or a device in a file's
  // place must not hold the game up.
  virtual int openToRead(const std::string& path);
  virtual bool writeAll(int fd, const char* data, std::size_t size);
  virtual bool sync(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  // Fails with EEXIST when `to` is there, instead of replacing it.
  virtual bool renameWithoutReplacing(const std::string& from, const std::string& to);
  virtual bool syncFolder(const std::string& folder);
  virtual bool canWriteIn(const std::string& folder);

  [[nodiscard]] static Disk& real();
};

// Says on stderr what went wrong with a file: "vozi: PATH: WHAT", and the
// system's reason when `error` (an errno) is given.
void complainAbout(const std::string& path, const std::string& what, int error = 0);

// The folder that holds the file ("." for a bare name).
[[nodiscard]] std::string folderOf(const std::string& path);

// The bytes of an open file, at most `largest` of them. Damaged for what is
// not a plain file or is larger; NotRead, with errno, for a read error.
SealedText::Status readAll(int fd, std::string& bytes, std::size_t largest);

// Puts the bytes in place of the file at once: beside it first, on the disk,
// then under its name, so that a crash at any moment leaves the old file or
// the new one. False, said on stderr, when it could not.
bool replaceWhole(const std::string& path, const std::string& bytes, Disk& disk = Disk::real());

}  // namespace vozi
