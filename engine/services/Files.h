#pragma once
// The player's data folder and whole-file access to it.
//
// The data folder is "$XDG_DATA_HOME/fruvelle" (an absolute XDG_DATA_HOME only) or
// "$HOME/.local/share/fruvelle", unless SetDataDir chose another one (the driver's --data-dir).
// Paths are used exactly as given: nothing is expanded and no shell is involved.
//
// WriteAtomic replaces a file as a whole: the data goes to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target, so a reader (or a crash) sees
// either the old file or the new one, never a mix. Failures return false with the reason.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  static constexpr size_t kDefaultMaxReadBytes = 64u << 20;  // 64 MiB

  // The data folder in use; "" when none is known (no HOME and no XDG_DATA_HOME).
  static std::string DataDir();
  // The default data folder from the environment; "" when none is known.
  static std::string DefaultDataDir();
  // Chooses the data folder ("" goes back to the default). Does not create it.
  static void SetDataDir(std::string_view dir);
  // `name` inside the data folder.
  static std::string DataPath(std::string_view name);

  static bool WriteAtomic(const std::string& path, std::string_view data,
                          std::string* error = nullptr);
  // Reads a whole regular file (no pipes or devices, so a read never blocks on a writer).
  // Files larger than `maxBytes` are refused.
  static bool Read(const std::string& path, std::string* out, std::string* error = nullptr,
                   size_t maxBytes = kDefaultMaxReadBytes);

  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Removes a file (not a folder). A path that does not exist counts as removed.
  static bool Delete(const std::string& path, std::string* error = nullptr);
  // Creates a folder and its missing parents; true when the folder exists afterwards.
  static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
