#pragma once
// The in-level booster controller (live instance in `action`): booster mode (arming, the
// per-frame aiming with its hover highlight, the release rules, leaving) and the uses of the
// five boosters spoon, dropper, brush, shuffle and cream.
//
// A booster is armed by its HUD button (GamePanelUI, after the button's own gates). While it is
// armed the board takes no swaps; the player aims by touch and a release on an allowed piece
// spends one booster and starts its effect. DataManager bSkillIng stays set while an effect
// runs; every effect clears it on each of its exits.
//
// Stand-ins: the booster animations, bursts, drops, splashes and brush trails have no art yet;
// their timings are kept by timed routines (the spoon's and the dropper's "use" event, the
// cream's clip end), so removals, scores and flags follow the same schedule. The board mask of
// the in-level overlay and the top overlay with the booster's explanation are not drawn yet.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Props;
class Template;
}  // namespace engine

class CandyObj;

class SkillLevel : public engine::Component {
 public:
  const char* typeName() const override { return "SkillLevel"; }
  void Awake() override { action = this; }
  void OnDestroy() override;
  // The per-frame aiming (see Update in SkillLevel.cpp).
  void Update() override;

  // ---- targets ----------------------------------------------------------------------------
  // The piece's "GameObj" "type" with the colour-changing kinds 47 to 52 read as colours 1 to 6.
  static int TargetType(const CandyObj& piece);
  // Hover test of every booster: "move" "Y", type up to 11 and not 7, no top "T", "T2", "X1" or
  // "X2" over the cell.
  static bool HoverMoveTypeOk(const CandyObj& piece);
  static bool CoveredByTop(const CandyObj& piece);
  // Release rule of a kind: type up to 11 and not 7 (spoon, brush, shuffle), up to 6 (dropper,
  // cream).
  static bool ReleaseOk(Put_SkillType kind, const CandyObj& piece);
  // Whether two keys are one colour for the dropper: equal, or "X" and "X_B" for X in A..F.
  static bool SameColourKey(const std::string& a, const std::string& b);
  // The pieces the dropper takes for a touched piece, in scan order (columns left to right,
  // rows from the bottom; a counted piece of kind above 6 ends its column), the touched piece
  // itself excluded.
  static std::vector<CandyObj*> DropperTargets(const CandyObj& touched);
  // The cream's special kind for a draw r of 1 to 99.
  static SkillType CreamKind(int r);

  // ---- arming and leaving ---------------------------------------------------------------------
  void CreateSkill_spoon() { Arm(Put_SkillType::skill_spoon); }
  void Createskill_dropper() { Arm(Put_SkillType::skill_dropper); }
  void Createskill_brush() { Arm(Put_SkillType::skill_brush); }
  void Createskill_xipai() { Arm(Put_SkillType::skill_xipai); }
  void Createskill_cream() { Arm(Put_SkillType::skill_cream); }
  void Arm(Put_SkillType kind);
  void OpenSkill();
  void CloseSkill();
  // The cancel by touch on the armed booster's own button (objName contains its fragment).
  void _CloseSKill(const std::string& objName);
  engine::Routine Call_CloseSKill();

  // ---- use ----------------------------------------------------------------------------------
  // Uses the armed booster on the piece of obj (true when it was used and spent).
  bool KillCandy(engine::GameObject* obj);
  // Spends one booster of a kind: the store and the HUD badge.
  void DelSkillConut(Put_SkillType kind);
  // Gives one booster of a kind back (a use that ran nothing).
  void GiveBack(Put_SkillType kind);
  void HideAllSkillBg();
  void ShowSkillTip(CandyObj* piece);
  void HideSkillTip(CandyObj* piece);

  // The brush on (r, c) and its two passes (column first, then row), each 0.8 s after the use.
  void KillCandy_Cross(int r, int c);
  // Column pass (rows height - 1 down to 0 of column c): returns its sum.
  int RowBrushCandy(int r, int c, bool islaying);
  // Row pass (columns 0 up to width - 1 of row r); clears bSkillIng before its pop-up.
  int ColBrushCandy(int r, int c, bool islaying);

  static inline engine::Ref<SkillLevel> action;

  // Template properties: "skill_spoon", "skill_dropper", "skill_brush", "skill_cream" (the
  // booster animations, clip "use"), "par_skill_spoon" (the spoon's hit), "par_skill_dropper"
  // (a flying drop), "par_jam" (its splash), "Brush_Trailler" (the brush's trail).
  void Deserialize(const engine::Props& p);
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  TemplatePtr skill_spoon, skill_dropper, skill_brush, skill_cream;
  TemplatePtr par_skill_spoon, par_skill_dropper, par_jam, Brush_Trailler;
  // The live booster animation of the current use.
  engine::Ref<engine::GameObject> _skill_spoon;

  // Booster mode is on (the idle hint and the dead-board test wait).
  bool bskill_spoon = false;
  // Swap block: the board, the other booster buttons, pause and the panda refuse.
  bool bskill_spoon_Switch = false;
  Put_SkillType put_SkillType = Put_SkillType::NONE;
  engine::Ref<engine::GameObject> Pointer;
  bool ClickMouse = false;
  engine::Ref<CandyObj> LastSelectCandy;
  engine::Ref<engine::GameObject> ClickGameObj;
  engine::Vector3 oldSkillClick{0, 0, 0};
  // The booster kind of the last use and how many were spent in all (the driver reads them).
  Put_SkillType lastUsed = Put_SkillType::NONE;
  int spentCount = 0;

 private:
  engine::Routine SpoonUse(engine::Ref<CandyObj> piece);
  engine::Routine BrushPasses(int r, int c, bool islaying);
  engine::Routine DropperUse(engine::Ref<CandyObj> piece);
  engine::Routine DropLands(engine::Ref<CandyObj> piece, bool islaying);
  engine::Routine CreamUse(engine::Ref<CandyObj> piece);
  engine::Routine IESkillOver();
  void ShuffleUse();
  static bool HasLayingFloor(int r, int c);
  // The pictures of a use, none of which the rules wait for: a copy of `tmpl` under the
  // controller at `at` (world), its clip "use" played once, gone after `life` seconds.
  engine::GameObject* ShowUse(const TemplatePtr& tmpl, engine::Vector3 at, float life);
  // The brush's two sweeps along row r and column c, one cell beyond their outermost pieces.
  void BrushSweeps(int r, int c);
  // A drop flying from where the dropper was used to the piece, and its splash on landing.
  void DropFlight(const engine::Ref<CandyObj>& piece);

  // The current press began over the HUD.
  bool pressOnUi_ = false;
};
