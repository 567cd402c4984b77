#include "app/folders.h"

#include <filesystem>
#include <system_error>

// The data folder as seen from the program's folder once installed, e.g.
// "../share/vozi"; the build computes it from the install directories.
#ifndef VOZI_DATA_FROM_PROGRAM
#error "VOZI_DATA_FROM_PROGRAM must name the installed data folder relative to the program"
#endif

namespace vozi {

Folders findFolders(const std::string& programFolder) {
  const std::filesystem::path program(programFolder);
  std::error_code error;
  if (std::filesystem::is_directory(program / "sounds", error)) return {programFolder, false};
  const std::filesystem::path data = (program / VOZI_DATA_FROM_PROGRAM).lexically_normal();
  return {data.string(), true};
}

}  // namespace vozi
