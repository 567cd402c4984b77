// Where the game finds its sounds, music and help texts. A game run from its
// build folder keeps them beside the program (a portable game); an installed
// game keeps them in its data folder under the installation prefix.
#pragma once

#include <string>

namespace vozi {

struct Folders {
  std::string data;        // holds sounds/, music/ and the two help texts
  bool installed = false;  // the program runs from an installation, not a build folder
};

// programFolder is the folder that holds the running program.
[[nodiscard]] Folders findFolders(const std::string& programFolder);

}  // namespace vozi
