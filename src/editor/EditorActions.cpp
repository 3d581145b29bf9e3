/*
 * Saves the editor's level to a file, loads a game level into the editor and marks a file for
 * play. Save and Load report failure through `error`, and change DataManager::iSelectNowLv once
 * nothing can fail any more.
 */
#include "editor/EditorActions.h"

#include "editor/EditorLevelLoader.h"
#include "editor/LevelFileWriter.h"
#include "foundation/DataManager.h"
#include "foundation/FileManager.h"

namespace editor_actions {

bool Save(EditorLevel& level, std::string& path, std::string& error) {
  const DataManager& data = DataManager::Instance();
  LevelFileWriter::Output out;
  // The text is built before any file is touched, so a level that cannot be written leaves the old
  // file alone.
  if (!LevelFileWriter::Write(level, data, out, error)) return false;
  const std::string folder = FileManager::EditorLevelFolder();
  if (folder.empty()) {
    error = "Not saved: there is no data folder";
    return false;
  }
  std::string why;
  if (!FileManager::Instance().SaveUserData(out.fileName, out.text, folder, true, &why)) {
    error = "Not saved: " + why;
    return false;
  }
  level.panda = std::to_string(out.pandaScore);
  DataManager::iSelectNowLv = out.playLevel;
  path = folder + out.fileName;
  return true;
}

void PlayFile(const std::string& path, int level) {
  // EditorLevelLoader::LevelText reads this path too when asked for the same level.
  DataManager::editorPlayFile = path;
  DataManager::editorPlayLevel = level;
}

bool Load(EditorLevel& level, int number, std::string& error) {
  std::string text, source;
  if (!EditorLevelLoader::LevelText(number, text, source, error)) return false;
  if (!EditorLevelLoader::FillFromText(text, source, DataManager::Instance(), level, error))
    return false;
  DataManager::iSelectNowLv = number;
  return true;
}

}  // namespace editor_actions
