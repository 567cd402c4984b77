// The few system calls that put a file on the disk, behind one seam, so that
// a test can make any one of them fail and see that nothing is lost.
#pragma once

#include <cstddef>
#include <string>

namespace vozi {

class Disk {
 public:
  virtual ~Disk() = default;

  // The real calls; each returns false when the system refused.
  virtual bool writeAll(int fd, const char* data, std::size_t size);
  virtual bool sync(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  virtual bool syncFolder(const std::string& folder);
  virtual bool canWriteIn(const std::string& folder);

  [[nodiscard]] static Disk& real();
};

}  // namespace vozi
