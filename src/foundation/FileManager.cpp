/*
 * Joins folder and name in Target before any disk access, so saving, deleting and appending obey
 * the same name check. Reasons travel back through the optional error string.
 */
#include "foundation/FileManager.h"

#include "engine/services/Files.h"
#include "foundation/DataManager.h"

namespace {

// Lets a failed check end in one return statement; error may be null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::string FileManager::EditorLevelFolder() {
  const std::string dir = engine::Files::DataDir();
  if (dir.empty()) return "";
  return dir + (DataManager::isLocalDataLeve ? "/Data/level/" : "/Resources/Data/level/");
}

bool FileManager::Target(const std::string& path, const std::string& name, std::string& file,
                         std::string* error) {
  // A separator in the name would lead out of the given folder, and a zero byte would cut the path
  // short in C calls.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
    return Fail(error, "\"" + name + "\" is not a plain file name");
  std::string folder = path.empty() ? engine::Files::DataDir() : path;
  if (folder.empty()) return Fail(error, "there is no data folder");
  // Drops one closing slash: "a/b/" and "x.txt" give "a/b/x.txt".
  if (folder.back() == '/') folder.pop_back();
  file = folder + "/" + name;
  return true;
}

bool FileManager::SaveUserData(const std::string& FileName, const std::string& info,
                               const std::string& path, bool /*refresh*/, std::string* error) {
  std::string file;
  if (!Target(path, FileName, file, error)) return false;
  // The name holds no slash, so the last one ends the folder part.
  const std::string folder = file.substr(0, file.rfind('/'));
  if (!engine::Files::CreateDirectories(folder, error)) return false;
  return engine::Files::WriteAtomic(file, info, error);
}

bool FileManager::DeleteFile(const std::string& path, const std::string& name, std::string* error) {
  std::string file;
  if (!Target(path, name, file, error)) return false;
  return engine::Files::Delete(file, error);
}

bool FileManager::CreateFile(const std::string& path, const std::string& name,
                             const std::string& info, std::string* error) {
  std::string file;
  if (!Target(path, name, file, error)) return false;
  std::string text;
  // A missing file starts from empty text. One that exists but cannot be read stops here, or the
  // write below would replace its content with info alone.
  if (engine::Files::Exists(file) && !engine::Files::Read(file, &text, error)) return false;
  text += info;
  const std::string folder = file.substr(0, file.rfind('/'));
  if (!engine::Files::CreateDirectories(folder, error)) return false;
  return engine::Files::WriteAtomic(file, text, error);
}
