#pragma once
// The owner of the piece grid of a level: CandyObjArray [row, column], row 0 at the bottom, an
// empty slot for an empty position. It does not exist until the start board has been made.
// Every move of a piece moves its slot at the moment the move starts (CandyObj).
//
// The start board here is a stand-in until the start-board planner exists: each position with
// a cell whose kind is not "K" gets the level file's piece, else the position's forced key,
// else a uniform draw from the level's spawn list (engine::Random); a forced key of "G" leaves
// the position empty. No line test and no move test are made, so CandyInit always succeeds.

#include <memory>
#include <string>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class CandySpawner : public engine::Component {
 public:
  const char* typeName() const override { return "CandySpawner"; }
  void Awake() override { spawn = this; }
  void Deserialize(const engine::Props& p);

  // Plans and creates the start board; true when the plan failed and the caller must call
  // again (never, for the stand-in).
  bool CandyInit();
  // With a key: creates that piece on [row, col] (`index` is the position's part index) and
  // returns "". With an empty key: plans the position and returns its key.
  std::string CandyInstantiate(int row, int col, const std::string& skey, int iCreateSkillType,
                               const std::string& index);
  // Creates a piece of `key` on [row, col] at once, protected for one removal tick.
  void createCandyByRowAndCol(int row, int col, const std::string& key);
  // A uniform draw from the spawn list (the six plain colours once the level is won); "" when
  // the list is empty.
  std::string DrawSpawnKey() const;

  CandyObj* PieceAt(int row, int col) const { return CandyObjArray.Get(row, col).get(); }

  static inline engine::Ref<CandySpawner> spawn;

  engine::Ref<engine::GameObject> GuideParent;
  BoardGrid<engine::Ref<CandyObj>> CandyObjArray;
  bool b_CandyObjArray = false;
  BoardGrid<std::string> _CandyObjArray;
  BoardGrid<int> _CandySkillObjArray;
  engine::Ref<engine::GameObject> CandyParent;
  std::shared_ptr<const engine::Template> CandyPrefab;

 private:
  CandyObj* MakePiece(int row, int col);
};
