#pragma once
// Text files of the level editor: whole files written into a folder (the player's data folder
// when the folder is ""), replacing a file of the same name.
//
// A save never loses the old file: the text goes to a temporary file beside it, which is then
// renamed over the old one (engine::Files::WriteAtomic). A file name must be a plain name (no
// folder part, not "." or ".."); the folder is created when it is missing. Failures return
// false with the reason; nothing throws.

#include <string>

#include "ui/Singleton.h"

class FileManager : public Singleton<FileManager> {
 public:
  // Writes `info` as the whole content of `FileName` in `path`. `refresh` has no effect.
  bool SaveUserData(const std::string& FileName, const std::string& info, const std::string& path,
                    bool refresh, std::string* error = nullptr);
  // Deletes `name` in `path` (a missing file counts as deleted).
  bool DeleteFile(const std::string& path, const std::string& name, std::string* error = nullptr);
  // Appends `info` to `name` in `path`, or creates the file with it.
  bool CreateFile(const std::string& path, const std::string& name, const std::string& info,
                  std::string* error = nullptr);

  // The editor's level folder: the player's data folder + "/Resources/Data/level/" (with
  // DataManager::isLocalDataLeve, "/Data/level/"); "" when there is no data folder.
  static std::string EditorLevelFolder();

 private:
  static bool Target(const std::string& path, const std::string& name, std::string& file,
                     std::string* error);
};
