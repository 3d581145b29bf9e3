#pragma once
// The level scene "GameScene", built from the template "Prefabs/Board/GameScene" and the panel
// canvas "Canvas" with its "Mask":
//
//   Main Camera      the scene camera (GameLogic mainCameraS), over the middle of a 9-column
//                    board
//   GameLogic        the frame loop; its start-up loads the selected level
//                    (DataManager::iSelectNowLv) and builds the board
//   DropController, RemoveControlle, EffectSpawner, SkillController
//   PassLevel        the level rules; its play area Screen_play holds the board container
//                    "Board" (template "Prefabs/Board/GameBoard": the spawners and the camera fit
//                    Resolution), the goal counters' parent CenterBG, the girl and the panda
//   GamePanelUI      the in-level HUD
//
// The board itself is built by GameLogic's start-up at the end of the scene's first frame.

namespace engine {
class GameObject;
}

// Registers the components of the scene and the "GameScene" builder (replacing a placeholder
// of the same name).
void RegisterGameScene();

class GameScene {
 public:
  static constexpr const char* kSceneTemplate = "Prefabs/Board/GameScene";
  static constexpr const char* kBoardPath = "Screen_play/Board";

  // The scene builder. A scene template that cannot be built gives the level up (a toast, the
  // log, back to the map).
  static void Build();
  // The board container (null when the scene has none).
  static engine::GameObject* Board();
};
