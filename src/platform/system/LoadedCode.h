// The code of libraries that the process has mapped from their files. Without a graphics card, the driver
// brings a compiler of its own, which is read mostly while it is loaded and while it builds its first
// programs; its pages then stay mapped unused, and count as the game's memory, 40 MiB and more of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform {

class LoadedCode {
public:
  /// The files mapped so far.
  static LoadedCode mappedNow();
  /// The files mapped now and not in `before`. Those that are libraries stay loaded for good.
  LoadedCode since(const LoadedCode& before) const;

  bool empty() const { return files_.empty(); }
  /// What their pages that may be given back take in memory at present.
  std::size_t residentBytes() const;
  /// Drops from memory the pages of their libraries that can be read again from the file as they are: those
  /// that the loader mapped, of segments that are not writable, and that held no private copy when this was
  /// made, which leaves out, say, a library's data once relocated. The mappings stay; a page that is used
  /// again is read again at once, from the system's cache of files, mostly without reading the disk. Nothing
  /// is dropped while a debugger follows the process, since its breakpoints are private copies. Some tenths
  /// of a millisecond, and a few milliseconds the first time.
  void giveBackPages() const;

  struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string permissions;  ///< Such as "r-xp".
    std::string file;         ///< Empty where the memory is not a file's.
  };

private:
  std::set<std::string> files_;
  std::vector<Mapping> unchanged_;  ///< Of those files, the mappings that are as the files hold them.
};

}  // namespace platform
