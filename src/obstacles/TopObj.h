#pragma once
// One top on the board (the layer over the pieces): a flea, a lock, a box or chain cover, rope
// walls on the sides of its cell, a door entrance or exit, a cake exit or a chain marker. The
// object shows its key's picture on `render` (for a rope top the upper wall; `render2` to
// `render4` the lower, left and right walls). TopSpawner builds and owns the grid of tops.
//
// Hits (TopObjHits.cpp): the removal of the piece of the top's own cell (CheckRemove) and of a
// neighbouring piece that hits its surroundings (CheckByGroundRemove). A lock opens, a box
// cover or a chain cover steps down a layer ("X2" -> "X1" -> gone), a flea goes, a double flea
// splits (own cell only), any other reacting top shrinks away; rope walls lower one level per pass.
// A top that reacted carries isRemove while its going animation runs; a layer made in a removal
// pass carries xzlock until the pass ends, so one pass takes one layer. Fleas and belts
// (TopObjMoves.cpp): the jump after every settled move, and the slide of a top along a belt with
// the wrap from the end of the chain to its start.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "obstacles/Top.h"

namespace engine {
class Props;
class SpriteRenderer;
class Template;
}  // namespace engine

class TopObj : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "TopObj"; }
  void Deserialize(const engine::Props& p);

  // Sets up a new top of `key` on cell [row, col] (the caller has put it into the grid).
  void InitTopObj(int row, int col, std::string key);
  // The rope walls of a rope top (a key containing "SZ"), from its level cell's side flags.
  void initSZ();

  // Hit by the removal of the piece of its own cell; true when the top reacted.
  bool CheckRemove();
  // Hit by the removal of a neighbouring piece whose "effectround" is "Y"; true when it reacted.
  bool CheckByGroundRemove();
  // Hit of a chain cover ("bgdj3" -> "bgdj2" -> "bgdj1" -> gone) by a blast or a booster; it
  // ignores xzlock, so two blasts of one pass take two layers. False when the top is already
  // going or is no chain cover.
  bool RemoveTopBySuo();
  // Lowers every rope wall of the cell by one level (once a pass).
  void RemvoeSZ();
  // Lowers one rope wall (1 upper, 2 lower, 3 left, 4 right) by one level, once a pass a side.
  void RemvoeSZ2(int type);
  // The rope-lowering effect of one side (1 .. 4 as above).
  void PlayRemoveSZPar(int type);
  // Events of the flea's removal clip: "even_remove" starts the flea's last shrink.
  void state_Event(int trackIndex, const std::string& eventName);
  // Wait `time` seconds, then shrink away and leave the grid / shrink away only.
  engine::Routine removeTop(float time);
  engine::Routine removeTop2(float time);

  // One jump of a flea or double flea to a random candidate neighbour (nothing for any
  // other top, a flea that is going or jumping, or one with noJump, which only clears it).
  void jump();
  // The landing of the jump on cell (row, col).
  void jumpEnd(int row, int col);
  // The cells a flea on (row, col) may jump or split to: the neighbours below, above, left and
  // right that hold a plain colour piece without a special and carry no top.
  static std::vector<std::pair<int, int>> FleaCandidates(int row, int col);

  // One belt step to [row, col]: the grid slot moves at once, the top slides there.
  void DropTo(int row, int col);
  // The move from the end cell of a belt chain to its start cell (the end cell's slot was
  // cleared by the belt step); between the two side edges it wraps round out of view.
  void DropTo2(int row, int col);
  engine::Routine IEDrop(int row, int col);
  engine::Routine IEDrop2(int row, int col);
  void moveEnd();

  // The first sprite-list entry of a rope key's walls: 24 for a key containing "SZB", else 20
  // "SZ4", 16 "SZ3", 12 "SZ2", 8 "SZ1"; -1 for a key that is not a rope.
  static int RopeBaseIndex(std::string_view key);
  // The four side flags (upper, lower, left, right) of a top cell string's field 2: '1' sets a
  // side. Missing characters read as no wall.
  static std::array<bool, 4> RopeSides(std::string_view flags);

  Top top;
  engine::Ref<engine::GameObject> render, render2, render3, render4;
  TemplatePtr tiaosaoObj;
  engine::Ref<engine::GameObject> tiaosao;
  TemplatePtr jumpObj, parSuo;
  engine::Ref<engine::GameObject> jumpobj;
  TemplatePtr pararrows;
  bool LockTop = false;
  bool jumplock = false;
  float speed = 1.9f;
  bool isRemove = false;
  bool isJump = false;
  bool noJump = false;
  bool isDrop = false;
  bool top1 = false, top2 = false, top3 = false, top4 = false;
  std::string topKey1, topKey2, topKey3, topKey4;
  TemplatePtr parSZ1, parSZ2, parSZ3, parSZ4;
  TemplatePtr parXZ1, parXZ2;
  TemplatePtr parhuasuo1, parhuasuo2, parhuasuo3;
  bool xzlock = false;
  bool isRemoveSZ = false;
  bool isRemoveSZ2 = false, isRemoveSZ3 = false, isRemoveSZ4 = false, isRemoveSZ5 = false;

 private:
  // The sprite renderer of render .. render4 (side 0 .. 3).
  engine::SpriteRenderer* SideRenderer(int side) const;
  // Takes the top off the grid when its slot still holds it.
  void LeaveGrid();
  // The hit's kinds (TopObjHits.cpp).
  void FleaRemoval();
  void OpenLock();
  void QuickRemoval();
  void LayerStep(const std::string& key);
  void ChainCoverStep();
  // A chain cover's quick removal, and the break effect of its layer.
  void ChainCoverGo();
  const TemplatePtr& ChainBreak(const std::string& key) const;
  void ShrinkAway();
  void PlaySound(const std::string& key) const;
  // Lowers the wall of side 0 .. 3 by one level; false when it has none or it is "SZB".
  bool LowerSide(int side);
  // The slide of the belt step to the cell's position.
  engine::Routine SlideTo(int row, int col);
};
