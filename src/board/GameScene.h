#pragma once
// The level scene "GameScene": the camera, the board container with its spawners (from the
// template "Prefabs/Board/GameBoard") and the board of the selected level
// (DataManager::iSelectNowLv).
//
// Until the level loop exists, the scene builds the board itself, in the loop's order: load
// the level file, the cell, belt, barrier and buried-piece layers, the tops, the start board
// and the frame. The camera looks at the middle of a 9-column board and the board container is
// placed so that a board of any size sits where a 9 x 9 board fills the width of the portrait
// screen.

namespace engine {
class GameObject;
}

// Registers the board components and the "GameScene" builder (replacing a placeholder of the
// same name).
void RegisterGameScene();

class GameScene {
 public:
  static constexpr float kCameraX = 3.04f;  // 4 x 0.76: the middle column of nine
  static constexpr float kCameraY = 0.0f;
  static constexpr float kCameraSize = 6.4f;  // 7.2 units across a 9:16 screen
  static constexpr const char* kBoardTemplate = "Prefabs/Board/GameBoard";

  // The scene builder.
  static void Build();
  // Builds the board of the level in the level model into the scene's board (its spawners
  // must exist); false, with the fault logged, when there are no spawners.
  static bool BuildLevelBoard();
  // The board container (null when the scene has none).
  static engine::GameObject* Board();
};
