#pragma once
// The level editor's whole-level operations on its model, shared by the editor scene and the
// driver: save (the level file into the editor's folder) and load (a level of the game).

#include <string>

#include "editor/EditorLevel.h"

class DataManager;

namespace editor_actions {

// Writes the level as "lv<level>.txt" into the editor's folder (FileManager::EditorLevelFolder).
// On success the panda field reads as written, DataManager::iSelectNowLv is the saved level's
// number and `path` the file written. On failure nothing is written, any old file stays and the
// selected level is unchanged; `error` says why.
bool Save(EditorLevel& level, std::string& path, std::string& error);

// After a successful save: makes the game's level load read that file for its level
// (save-and-play).
void PlayFile(const std::string& path, int level);

// Loads level N of the game (DataManager::iSelectNowLv becomes N). On failure the editor is
// unchanged.
bool Load(EditorLevel& level, int number, std::string& error);

}  // namespace editor_actions
