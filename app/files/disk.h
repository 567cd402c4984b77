// The few system calls that read a file or put one on the disk, behind one
// seam, so that a test can make any one of them fail and see that nothing is
// lost.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace vozi
