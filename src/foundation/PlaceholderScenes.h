#pragma once
// The scenes the start-up can reach before their own subsystems build them: the title
// ("MainScene"), the map ("LevelScene"), a level ("GameScene"), the level editor
// ("LevelEditor") and the intermediate "LoadingScene". Each shows the background and a
// caption; the subsystem that owns a scene registers its real builder under the same name,
// which replaces the placeholder.

#include <string_view>

void RegisterPlaceholderScenes();
// Builds a placeholder with a caption into the current scene.
void BuildPlaceholderScene(std::string_view caption);
