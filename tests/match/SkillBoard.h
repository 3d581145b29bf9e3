#pragma once
// The removal step's fixture boards with the blasts: MatchBoardTest plus the scene's
// SkillController, and three more piece keys for the rules of the blasts:
//   "W4"  colour 1, "specialtype" 400 (a line that takes it ends there), forms no lines;
//   "NB"  colour 1, "removebyskill" N (no blast takes it);
//   "S1"  colour 1, "specialtype" 100 (as MatchBoard.h).
// A special is given to a piece by its kind (Special), as a match would leave it.

#include <string>
#include <vector>

#include "MatchBoard.h"
#include "board/CandyObj.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "match/SkillController.h"

class SkillBoardTest : public MatchBoardTest {
 protected:
  void SetUp() override {
    MatchBoardTest::SetUp();
    DataManager& dm = DataManager::Instance();
    std::string pieces = engine::Resources::LoadText("Data/GameObj");
    while (!pieces.empty() && (pieces.back() == '\n' || pieces.back() == '\r')) pieces.pop_back();
    pieces += "\nS1,1,100,1,N,,,Y,Y,Y,Y,Y,N,Y,N,,Y,";
    pieces += "\nW4,1,400,1,N,,,N,N,Y,Y,N,N,Y,N,,N,";
    pieces += "\nNB,1,,1,N,,,N,N,Y,Y,N,N,N,N,,N,";
    dm.dDataGameObj = dm.LoadData("", "GameObj", true, pieces);
    dm.initKeyCache();
  }
  void TearDown() override {
    SkillController::Controlle.reset();
    MatchBoardTest::TearDown();
  }

  // Builds the board (see MatchBoard.h) with the blasts' controller.
  bool Board(const std::vector<std::string>& rows, int level = 901) {
    SkillController::Controlle.reset();
    if (!Make(rows, level)) return false;
    sc_ = engine::GameObject::Create("SkillController")->AddComponent<SkillController>();
    return SkillController::Controlle.get() == sc_;
  }

  // The piece on [row, col] given the special `kind`.
  static CandyObj* Special(int row, int col, SkillType kind) {
    CandyObj* piece = Piece(row, col);
    if (piece) piece->candy.skillType = kind;
    return piece;
  }

  // Every piece of the visible board, in no particular order.
  static std::vector<CandyObj*> AllPieces(int height, int width) {
    std::vector<CandyObj*> out;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c)
        if (CandyObj* p = Piece(r, c)) out.push_back(p);
    return out;
  }

  SkillController* sc_ = nullptr;
};
