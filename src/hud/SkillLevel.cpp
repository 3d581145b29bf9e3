/*
 * Runs a booster from arming to its effect on the board. Arm stores the kind and opens the
 * overlays, Update follows the pointer and highlights what is aimed at, and KillCandy checks the
 * piece under the release, spends one booster and starts the use. Most uses last several frames,
 * so they hold pieces by Ref and test them again after a wait. KillCandy raises
 * DataManager::bSkillIng; for spoon, brush, dropper and cream the end of the use lowers it.
 * bskill_spoon is up while a booster is armed.
 */
#include "hud/SkillLevel.h"

#include <charconv>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "hud/GameUI.h"
#include "hud/SkillBg.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "match/EffectSpawner.h"
#include "match/SkillController.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

// Seconds from the start of a booster animation to its "use" event (spoon, dropper) or to the
// end of its clip (cream).
constexpr double kSpoonUseEvent = 0.5;
// The routines wait for these fixed times and do not listen to the skeleton, so a change to a
// clip's timing has to be carried over here.
constexpr double kDropperUseEvent = 0.5;
constexpr double kCreamClip = 0.8;
// The dropper's pulse before the first drop, a drop's flight and its landing delay.
constexpr double kDropperPulse = 1.1;
// Used by both DropFlight's tween and DropLands' wait, so that a piece goes after its drop has
// arrived: 1.0 + 0.2 = 1.2 s after the drop leaves.
constexpr double kDropFlight = 1.0;
constexpr double kDropLandDelay = 0.2;

// Position.x holds the row and Position.y the column, the reverse of what the names suggest;
// PieceRow and PieceCol keep that order in one place.
int PieceRow(const CandyObj& p) {
  return int(p.candy.Position.x);
}
int PieceCol(const CandyObj& p) {
  return int(p.candy.Position.y);
}

CandySpawner* Board() {
  return CandySpawner::spawn.get();
}

// _CloseSKill looks for these inside an object's name. The search is case-sensitive, so "poon" is
// found in "Spoon" as well as in "spoon". Null means that the kind has no button to match.
const char* Fragment(Put_SkillType kind) {
  switch (kind) {
    case Put_SkillType::skill_spoon:
      return "poon";
    case Put_SkillType::skill_dropper:
      return "opper";
    case Put_SkillType::skill_brush:
      return "rush";
    case Put_SkillType::skill_xipai:
      return "xipai";
    case Put_SkillType::skill_cream:
      return "cream";
    default:
      return nullptr;
  }
}

const char* AnalyticsText(Put_SkillType kind) {
  switch (kind) {
    case Put_SkillType::skill_spoon:
      return "Level:BuySpoon:Level_";
    case Put_SkillType::skill_dropper:
      return "Level:BuyDropper:Level_";
    case Put_SkillType::skill_brush:
      return "Level:BuyBrush:Level_";
    case Put_SkillType::skill_xipai:
      return "Level:BuyRefresh:Level_";
    case Put_SkillType::skill_cream:
      return "Level:BuyPaint:Level_";
    default:
      return "";
  }
}

void PlaySound(const char* name) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(name);
}

// The colour number of a piece for pop-ups (its kind, or the colour of a colour-changing one).
int PieceColour(const CandyObj& p) {
  return SkillLevel::TargetType(p);
}

}  // namespace

void SkillLevel::OnDestroy() {
  if (action.get() == this) action.reset();
}

// ---- targets --------------------------------------------------------------------------------

int SkillLevel::TargetType(const CandyObj& piece) {
  const std::string text = BoardTables::Text(BoardTables::GameObj(), piece.candy.Key, "type");
  int t = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), t);
  // The whole cell must be a number: an empty cell or "3x" gives type 0, which passes the range
  // tests in HoverMoveTypeOk and ReleaseOk.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  // Folds 47 to 52 onto 1 to 6 (47 gives 1, 52 gives 6), so these pieces count as their colour in
  // the range tests and the score pop-ups.
  if (t >= 47 && t <= 52) t -= 46;
  return t;
}

bool SkillLevel::HoverMoveTypeOk(const CandyObj& piece) {
  if (!BoardTables::Yes(BoardTables::GameObj(), piece.candy.Key, "move")) return false;
  const int t = TargetType(piece);
  return t <= 11 && t != 7;
}

// Only these four keys block aiming; a piece under another top object can still be picked.
bool SkillLevel::CoveredByTop(const CandyObj& piece) {
  TopSpawner* tops = TopSpawner::spawn.get();
  const TopObj* top = tops ? tops->TopAt(PieceRow(piece), PieceCol(piece)) : nullptr;
  if (!top) return false;
  const std::string& k = top->top.Key;
  return k == "T" || k == "T2" || k == "X1" || k == "X2";
}

// Narrower than the hover test for dropper and cream: a movable piece of type 9 can be aimed at
// with the dropper, but the release on it is refused.
bool SkillLevel::ReleaseOk(Put_SkillType kind, const CandyObj& piece) {
  const int t = TargetType(piece);
  if (kind == Put_SkillType::skill_dropper || kind == Put_SkillType::skill_cream) return t <= 6;
  return t <= 11 && t != 7;
}

// "A" matches "A_B" in either order. "A" and "C_B" differ, and "G" does not match "G_B", because
// only A to F count as colour letters.
bool SkillLevel::SameColourKey(const std::string& a, const std::string& b) {
  if (a == b) return true;
  auto colourLetter = [](const std::string& k) {
    return k.size() == 1 && k[0] >= 'A' && k[0] <= 'F';
  };
  if (colourLetter(a) && b == a + "_B") return true;
  if (colourLetter(b) && a == b + "_B") return true;
  return false;
}

std::vector<CandyObj*> SkillLevel::DropperTargets(const CandyObj& touched) {
  std::vector<CandyObj*> out;
  CandySpawner* spawner = Board();
  if (!spawner) return out;
  const auto& grid = spawner->CandyObjArray;
  for (int c = 0; c < grid.width(); ++c)
    for (int r = 0; r < grid.height(); ++r) {
      CandyObj* piece = spawner->PieceAt(r, c);
      if (!piece || !SameColourKey(piece->candy.Key, touched.candy.Key)) continue;
      if (piece->candy.CandyType > 6) break;
      // The touched piece stays out of the list because DropperUse removes it itself, after the
      // others; ShowSkillTip marks it separately for the same reason.
      if (piece != &touched) out.push_back(piece);
    }
  return out;
}

// The upper bounds are inclusive: 24 still gives H_SKILL, 25 and 49 give V_SKILL, 50 and 79 give
// L_SKILL, and everything from 80 up gives T_SKILL.
SkillType SkillLevel::CreamKind(int r) {
  if (r <= 24) return SkillType::H_SKILL;
  if (r <= 49) return SkillType::V_SKILL;
  if (r <= 79) return SkillType::L_SKILL;
  return SkillType::T_SKILL;
}

bool SkillLevel::HasLayingFloor(int r, int c) {
  return SkillController::isCanLaying1(r, c);
}

// ---- the pictures of a use ----------------------------------------------------------------------

void SkillLevel::Deserialize(const engine::Props& p) {
  // A property that is absent leaves its template null; ShowUse, BrushSweeps and DropFlight then
  // skip that picture while the use itself goes on.
  auto read = [&](const char* key, TemplatePtr& into) {
    if (p.Has(key)) into = p.GetTemplate(key);
  };
  read("skill_spoon", skill_spoon);
  read("skill_dropper", skill_dropper);
  read("skill_brush", skill_brush);
  read("skill_cream", skill_cream);
  read("par_skill_spoon", par_skill_spoon);
  read("par_skill_dropper", par_skill_dropper);
  read("par_jam", par_jam);
  read("Brush_Trailler", Brush_Trailler);
}

// The picture is a child of this object and is destroyed after `life` seconds, so the returned
// pointer must not be relied on beyond that. Null when there is no template. A template without a
// skeleton is still shown, just without the "use" clip.
engine::GameObject* SkillLevel::ShowUse(const TemplatePtr& tmpl, engine::Vector3 at, float life) {
  if (!tmpl) return nullptr;
  engine::GameObject* go = engine::Instantiate(tmpl, transform());
  if (!go) return nullptr;
  go->transform()->SetPosition(at);
  if (auto* skeleton = go->GetComponent<engine::Skeleton>())
    skeleton->SetAnimation(0, "use", false);
  engine::Destroy(go, life);
  return go;
}

namespace {

// Replaces the piece's own z, so the caller chooses the depth at which the picture is drawn.
engine::Vector3 WorldOf(const CandyObj& piece, float z = 0) {
  engine::Vector3 p = piece.transform()->position();
  p.z = z;
  return p;
}

}  // namespace

void SkillLevel::BrushSweeps(int r, int c) {
  CandySpawner* spawner = Board();
  if (!spawner || !skill_brush) return;
  const auto& grid = spawner->CandyObjArray;
  CandyObj *left = nullptr, *right = nullptr, *top = nullptr, *bottom = nullptr;
  // Each scan ends at the first cell that holds a piece, so a sweep spans the outermost pieces and
  // passes over gaps. With pieces in columns 2 to 6 of the row, left is the one in column 2 and
  // right the one in column 6.
  for (int x = 0; x < grid.width() && !left; ++x) left = spawner->PieceAt(r, x);
  for (int x = grid.width() - 1; x >= 0 && !right; --x) right = spawner->PieceAt(r, x);
  // Rows count upwards: the top piece is sought from the highest row number down.
  for (int y = grid.height() - 1; y >= 0 && !top; --y) top = spawner->PieceAt(y, c);
  for (int y = 0; y < grid.height() && !bottom; ++y) bottom = spawner->PieceAt(y, c);
  // A sweep starts one cell before its first piece and ends one cell past its last: from x = 0 to
  // x = 3.04 it runs from -0.76 to 3.80.
  constexpr float kCell = 0.76f;
  auto sweep = [&](CandyObj* from, CandyObj* to, engine::Vector3 before, engine::Vector3 beyond) {
    if (!from || !to) return;
    engine::Vector3 start = WorldOf(*from, -4), end = WorldOf(*to, -4);
    start = {start.x + before.x, start.y + before.y, -4};
    end = {end.x + beyond.x, end.y + beyond.y, -4};
    engine::GameObject* go = ShowUse(skill_brush, start, 2.6f);
    if (!go) return;
    // As a child of the brush the trail moves with it and is destroyed with it.
    if (Brush_Trailler)
      if (engine::GameObject* trail = engine::Instantiate(Brush_Trailler, go->transform()))
        trail->transform()->SetLocalPosition({0, 0, -5});
    // The delay equals the wait in BrushPasses, so brush and removal start together. 0.8 + 1.58 =
    // 2.38 s fits within the picture's 2.6 s; a longer move needs a longer life.
    engine::tween::DoMove(go->transform(), end, 1.58f)->SetDelay(0.8f);
  };
  sweep(left, right, {-kCell, 0, 0}, {kCell, 0, 0});
  sweep(top, bottom, {0, kCell, 0}, {0, -kCell, 0});
}

void SkillLevel::DropFlight(const engine::Ref<CandyObj>& piece) {
  if (!piece || !par_skill_dropper) return;
  engine::GameObject* drop = engine::Instantiate(par_skill_dropper, transform());
  if (!drop) return;
  // DropperUse has set oldSkillClick to the centre of the touched piece, so all drops start there.
  drop->transform()->SetPosition({oldSkillClick.x, oldSkillClick.y, -4});
  // The end point is copied, so the flight and the splash keep their place even if the piece goes
  // meanwhile.
  const engine::Vector3 end = WorldOf(*piece, -4);
  engine::tween::DoMove(drop->transform(), end, float(kDropFlight))
      ->SetEase(engine::Ease::InOutSine)
      ->OnComplete([self = engine::Ref<SkillLevel>(this), end] {
        if (self) self->ShowUse(self->par_jam, end, 2.0f);
      });
  // The extra 0.05 s lets the tween complete first; destroyed earlier, the drop could go before
  // its splash is shown.
  engine::Destroy(drop, float(kDropFlight) + 0.05f);
}

// ---- arming and leaving -----------------------------------------------------------------------

void SkillLevel::Arm(Put_SkillType kind) {
  // An armed booster blocks a second one until CloseSkill has run.
  if (bskill_spoon) return;
  // Set before OpenSkill, which passes put_SkillType to the HUD to lift the matching button.
  put_SkillType = kind;
  OpenSkill();
  if (SkillBg* top = SkillBg::action.get()) top->ShowSkillIcon(kind);
}

void SkillLevel::OpenSkill() {
  GamePanelUI* hud = GamePanelUI::action.get();
  if (hud) hud->LiftCanvas(put_SkillType);
  if (PassLevel* rules = PassLevel::action.get()) rules->ResetNowbCheckTipTime();
  if (GameUI* overlay = GameUI::action.get()) overlay->OpenSkill();
  if (SkillBg* top = SkillBg::action.get()) top->OpenSkill(false);
  if (hud) hud->OpenSkill(false);
  // Update ignores the pointer until this flag is up.
  bskill_spoon = true;
  bskill_spoon_Switch = true;
}

void SkillLevel::CloseSkill() {
  GamePanelUI* hud = GamePanelUI::action.get();
  if (hud) hud->RemoveCanvas(put_SkillType);
  if (PassLevel* rules = PassLevel::action.get()) rules->ResetNowbCheckTipTime();
  if (GameUI* overlay = GameUI::action.get()) overlay->CloseSkill(true);
  if (SkillBg* top = SkillBg::action.get()) top->CloseSkill(true, false);
  if (hud) hud->CloseSkill(true, false);
  // Has to come before the reset below: it needs the piece, and put_SkillType to know which marks
  // to remove.
  if (LastSelectCandy) HideSkillTip(LastSelectCandy.get());
  LastSelectCandy.reset();
  ClickGameObj.reset();
  ClickMouse = false;
  bskill_spoon = false;
  bskill_spoon_Switch = false;
}

void SkillLevel::_CloseSKill(const std::string& objName) {
  const char* fragment = Fragment(put_SkillType);
  // Only the armed booster's own button leaves the mode; with the spoon armed, a name without
  // "poon" does nothing.
  if (!bskill_spoon || !fragment || objName.find(fragment) == std::string::npos) return;
  if (LastSelectCandy) HideSkillTip(LastSelectCandy.get());
  if (!DataManager::bClick) return;
  GamePanelUI* hud = GamePanelUI::action.get();
  if (hud && BaseUIAnimation::action)
    if (engine::Button* button = hud->SkillButtonOfType(put_SkillType))
      BaseUIAnimation::action->ClickButton(button->gameObject());
  StartRoutine(Call_CloseSKill());
}

engine::Routine SkillLevel::Call_CloseSKill() {
  co_await engine::Wait(DataManager::btnAnimationTime);
  // A release on a piece may have closed the mode during the wait; the test prevents a second
  // close.
  if (bskill_spoon) CloseSkill();
}

// ---- per-frame aiming ---------------------------------------------------------------------------

void SkillLevel::Update() {
  // No aiming while a panel is open; the armed booster stays armed.
  if (UI::HasInstance() && UI::Instance().GetUICount() > 0) return;
  CandySpawner* spawner = Board();
  if (!spawner || !bskill_spoon) return;
  const engine::Vector3 touch = engine::Input::mousePosition();
  // A press that starts on the HUD (a booster button, pause) aims at nothing behind it.
  if (engine::Input::GetMouseButtonDown(0))
    pressOnUi_ = engine::EventSystem::IsPointerOverUI({touch.x, touch.y});
  if (pressOnUi_) {
    // The flag lasts through the frame of the release, which also returns here, so letting go over
    // the board after a press on the HUD uses nothing.
    if (!engine::Input::GetMouseButton(0)) pressOnUi_ = false;
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    Pointer = spawner->CandyTouchChecker(touch);
    CandyObj* piece = Pointer ? Pointer->GetComponent<CandyObj>() : nullptr;
    if (!piece || !HoverMoveTypeOk(*piece)) {
      if (LastSelectCandy) HideSkillTip(LastSelectCandy.get());
      // ClickMouse stays up, so releasing over a piece that cannot be aimed at takes the else
      // branch below: the marks go and no booster is spent.
      ClickGameObj.reset();
    } else if (!CoveredByTop(*piece)) {
      // Clears the marks of the piece left behind before new ones are set; otherwise a drag would
      // leave a trail of marks. A covered piece reaches neither branch, so the previous aim stays.
      if (LastSelectCandy && LastSelectCandy.get() != piece) HideSkillTip(LastSelectCandy.get());
      LastSelectCandy = piece;
      ClickGameObj = Pointer;
      ShowSkillTip(piece);
      ClickMouse = true;
    }
  }
  if (ClickMouse && bskill_spoon && engine::Input::GetMouseButtonUp(0)) {
    ClickMouse = false;
    if (ClickGameObj) {
      ClickGameObj.reset();
      // Looked up again at the release point, so the use goes to the piece under the pointer now.
      // KillCandy does its own check of it.
      Pointer = spawner->CandyTouchChecker(touch);
      if (Pointer) {
        if (engine::Camera* camera = engine::Camera::main())
          oldSkillClick = camera->ScreenToWorldPoint(touch);
        KillCandy(Pointer.get());
      }
    } else {
      HideAllSkillBg();
    }
  }
}

// ---- highlight
// ------------------------------------------------------------------------------------

void SkillLevel::HideAllSkillBg() {
  // No list of marked pieces is kept, so the whole board is cleared.
  CandySpawner* spawner = Board();
  if (!spawner) return;
  const auto& grid = spawner->CandyObjArray;
  for (int r = 0; r < grid.height(); ++r)
    for (int c = 0; c < grid.width(); ++c)
      if (CandyObj* piece = spawner->PieceAt(r, c)) piece->HideCellTips();
}

void SkillLevel::ShowSkillTip(CandyObj* piece) {
  CandySpawner* spawner = Board();
  if (!piece || !spawner) return;
  // Runs on each frame of a press over a valid piece, so showing a mark must be repeatable.
  // Shuffle and cream mark nothing.
  switch (put_SkillType) {
    case Put_SkillType::skill_spoon:
      piece->ShowTips(0);
      break;
    case Put_SkillType::skill_brush: {
      const int r = PieceRow(*piece), c = PieceCol(*piece);
      const auto& grid = spawner->CandyObjArray;
      auto mark = [](CandyObj* p) {
        if (!p) return;
        // Pieces with these two keys are left unmarked within the cross.
        if (p->candy.Key == "FM" || p->candy.Key == "QP")
          p->HideCellTips();
        else
          p->ShowCellTips();
      };
      // Marks row r, then column c; the crossing piece is visited by both loops.
      for (int x = 0; x < grid.width(); ++x) mark(spawner->PieceAt(r, x));
      for (int y = 0; y < grid.height(); ++y) mark(spawner->PieceAt(y, c));
      break;
    }
    case Put_SkillType::skill_dropper:
      piece->ShowCellTips();
      for (CandyObj* p : DropperTargets(*piece)) p->ShowCellTips();
      break;
    default:
      break;
  }
}

void SkillLevel::HideSkillTip(CandyObj* piece) {
  if (!piece) return;
  // The spoon marks a single piece, while brush and dropper mark many, so those two clear the
  // board.
  switch (put_SkillType) {
    case Put_SkillType::skill_spoon:
      piece->HideTips();
      break;
    case Put_SkillType::skill_brush:
    case Put_SkillType::skill_dropper:
      HideAllSkillBg();
      break;
    default:
      break;
  }
}

// ---- use
// ---------------------------------------------------------------------------------------------

void SkillLevel::DelSkillConut(Put_SkillType kind) {
  UserManager::Instance().DelSkillConut(kind);
  // Refreshed after the count has changed, so that the icon shows the new stock.
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->ResetSkillIcon(kind);
  lastUsed = kind;
  ++spentCount;
}

void SkillLevel::GiveBack(Put_SkillType kind) {
  UserManager::Instance().AddSkill(1, kind);
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->ResetSkillIcon(kind);
  // Undoes the count of DelSkillConut without going below zero; lastUsed keeps its value.
  if (spentCount > 0) --spentCount;
}

bool SkillLevel::KillCandy(engine::GameObject* obj) {
  CandyObj* piece = obj ? obj->GetComponent<CandyObj>() : nullptr;
  if (!piece) return false;
  // A refused release costs nothing, and bskill_spoon stays up, so the player can aim again.
  if (!ReleaseOk(put_SkillType, *piece)) {
    bskill_spoon_Switch = false;
    return false;
  }
  DataManager& dm = DataManager::Instance();
  dm.GAEvent(std::string(AnalyticsText(put_SkillType)) + std::to_string(DataManager::iSelectNowLv));
  DataManager::bSkillIng = true;
  const Put_SkillType kind = put_SkillType;
  // Spent before the effect runs. Of the uses here, only the shuffle can hand the booster back.
  DelSkillConut(kind);
  engine::Ref<CandyObj> target = piece;
  switch (kind) {
    case Put_SkillType::skill_spoon:
      // Closing first removes the marks while the piece still exists; the routine then works
      // without the aiming state.
      CloseSkill();
      StartRoutine(SpoonUse(target));
      break;
    case Put_SkillType::skill_brush:
      // Row and column are passed as numbers, so the passes still know the cross if the touched
      // piece goes during the wait.
      KillCandy_Cross(PieceRow(*piece), PieceCol(*piece));
      CloseSkill();
      break;
    case Put_SkillType::skill_dropper:
      CloseSkill();
      PlaySound("item_straw");
      StartRoutine(DropperUse(target));
      break;
    case Put_SkillType::skill_xipai:
      ShuffleUse();
      CloseSkill();
      break;
    case Put_SkillType::skill_cream:
      CloseSkill();
      PlaySound("item_spray");
      StartRoutine(CreamUse(target));
      break;
    default:
      // No use follows for another kind, so the flag raised above is lowered here.
      DataManager::bSkillIng = false;
      CloseSkill();
      break;
  }
  return true;
}

engine::Routine SkillLevel::SpoonUse(engine::Ref<CandyObj> piece) {
  if (piece) {
    const engine::Vector3 at = WorldOf(*piece);
    _skill_spoon = ShowUse(skill_spoon, {at.x, at.y + 1.0f, -4}, 1.1f);
  }
  co_await engine::Wait(kSpoonUseEvent);
  if (piece) ShowUse(par_skill_spoon, WorldOf(*piece), 2.0f);
  // Counts towards the challenge even when the piece has gone during the wait.
  DataManager::Instance().SetChallenge("useskill", 1, false, 0);
  PlaySound("item_spoon");
  if (piece) {
    // The bubble takes its place and colour from the piece, so it comes before Destroy.
    if (EffectSpawner* effects = EffectSpawner::spawn.get())
      effects->CreateScoreBubble(PieceRow(*piece), PieceCol(*piece),
                                 CalcScore::Instance().iCandyBase, PieceColour(*piece));
    piece->Destroy();
  }
  bskill_spoon_Switch = false;
  DataManager::bSkillIng = false;
}

void SkillLevel::KillCandy_Cross(int r, int c) {
  // Read once at the crossing cell, before anything is removed, and applied to each piece the two
  // passes remove.
  const bool islaying = HasLayingFloor(r, c);
  BrushSweeps(r, c);
  StartRoutine(BrushPasses(r, c, islaying));
  HideAllSkillBg();
}

engine::Routine SkillLevel::BrushPasses(int r, int c, bool islaying) {
  co_await engine::Wait(0.8);
  PlaySound("item_knife");
  RowBrushCandy(r, c, islaying);
  // Must stay last: this pass lowers bSkillIng and so ends the brush use.
  ColBrushCandy(r, c, islaying);
}

namespace {

// One cell of a brush pass; true when a piece was removed there.
bool BrushCell(int r, int c, bool islaying, int removed) {
  CandySpawner* spawner = Board();
  CandyObj* piece = spawner ? spawner->PieceAt(r, c) : nullptr;
  // Empty cells and this key are passed over and do not count as removed.
  if (!piece || piece->candy.Key == "GDFSQ") return false;
  const std::string& key = piece->candy.Key;
  // "bgs" plus one or two characters, such as "bgs1" or "bgs12", is hit as a chain cover and stays
  // out of the score. "bgs" alone and "bgs123" fail the length test and are removed like other
  // pieces.
  if (key.rfind("bgs", 0) == 0 && key.size() > 3 && key.size() <= 5) {
    if (SkillController* blasts = SkillController::Controlle.get()) blasts->HitChainCover(r, c);
    return false;
  }
  // Set before Destroy and never cleared here, so a mark the piece already carries is kept.
  if (islaying) piece->candy.islaying = true;
  piece->HideCellTips();
  // Grows with the pieces already removed in this pass: 0 for the first, 2.5 for the second, 5 for
  // the third.
  piece->candy.RemoveIndex = 2.5f * float(removed);
  piece->Destroy();
  return true;
}

void PassPopup(int r, int c, int sum) {
  CandySpawner* spawner = Board();
  CandyObj* piece = spawner ? spawner->PieceAt(r, c) : nullptr;
  // The colour comes from the piece in the crossing cell: with no piece there, or nothing scored,
  // no bubble appears.
  if (!piece || sum <= 0) return;
  if (EffectSpawner* effects = EffectSpawner::spawn.get())
    effects->CreateScoreBubble(r, c, sum, PieceColour(*piece));
}

}  // namespace

int SkillLevel::RowBrushCandy(int r, int c, bool islaying) {
  CandySpawner* spawner = Board();
  if (!spawner) return 0;
  CalcScore& score = CalcScore::Instance();
  int removed = 0, sum = 0;
  // Walks column c from the highest row down, so `r` serves only to place the bubble.
  for (int y = spawner->CandyObjArray.height() - 1; y >= 0; --y)
    if (BrushCell(y, c, islaying, removed)) {
      ++removed;
      score.KillCandyCombo(score.iCandyCombo);
      sum += score.iCandyBase;
    }
  PassPopup(r, c, sum);
  return sum;
}

int SkillLevel::ColBrushCandy(int r, int c, bool islaying) {
  CandySpawner* spawner = Board();
  if (!spawner) {
    // Lowered even without a board; otherwise the brush use would never end.
    DataManager::bSkillIng = false;
    return 0;
  }
  CalcScore& score = CalcScore::Instance();
  int removed = 0, sum = 0;
  // Walks along row r from column 0, so `c` serves only to place the bubble.
  for (int x = 0; x < spawner->CandyObjArray.width(); ++x)
    if (BrushCell(r, x, islaying, removed)) {
      ++removed;
      score.KillOneCandy();
      sum += score.iCandyBase;
    }
  DataManager::bSkillIng = false;
  PassPopup(r, c, sum);
  return sum;
}

engine::Routine SkillLevel::DropperUse(engine::Ref<CandyObj> piece) {
  if (piece) {
    const engine::Vector3 at = WorldOf(*piece);
    // Replaces the release point with the centre of the piece, from which DropFlight starts the
    // drops.
    oldSkillClick = {at.x, at.y, 0};
    _skill_spoon = ShowUse(skill_dropper, {at.x, at.y + 0.8f, -4}, 1.5f);
  }
  co_await engine::Wait(kDropperUseEvent);
  HideAllSkillBg();
  if (piece) piece->HideCellTips();
  co_await engine::Wait(kDropperPulse);
  // The piece may have gone during the 0.5 + 1.1 = 1.6 s of waiting; both flags still have to be
  // lowered.
  if (!piece) {
    bskill_spoon_Switch = false;
    DataManager::bSkillIng = false;
    co_return;
  }
  // Row, column, floor and colour are copied now, because the bubble comes after more waits, when
  // the piece may be gone.
  const int r = PieceRow(*piece), c = PieceCol(*piece);
  const bool islaying = HasLayingFloor(r, c);
  const int colour = PieceColour(*piece);
  int sum = 0;
  std::vector<engine::Ref<CandyObj>> targets;
  // Chosen after the pulse, from the board as it stands then, and held by Ref because pieces can
  // vanish between drops.
  for (CandyObj* p : DropperTargets(*piece)) targets.emplace_back(p);
  for (engine::Ref<CandyObj>& target : targets) {
    co_await engine::Wait(0.03);
    CalcScore::Instance().KillOneCandy();
    sum += CalcScore::Instance().iCandyBase;
    DropFlight(target);
    // Started and not awaited, so that the flights overlap: drops leave 0.03 s apart and ten of
    // them take 0.3 s to go out.
    StartRoutine(DropLands(target, islaying));
  }
  if (sum > 0)
    if (EffectSpawner* effects = EffectSpawner::spawn.get())
      effects->CreateScoreBubble(r, c, sum, colour);
  // The touched piece goes 0.5 s after the last drop leaves, before that drop has landed.
  co_await engine::Wait(0.5);
  if (piece) piece->Destroy();
  bskill_spoon_Switch = false;
  DataManager::bSkillIng = false;
}

engine::Routine SkillLevel::DropLands(engine::Ref<CandyObj> piece, bool islaying) {
  co_await engine::Wait(kDropFlight);
  // Marked before Destroy; afterwards the piece could no longer carry the mark.
  if (piece && islaying) piece->candy.islaying = true;
  co_await engine::Wait(kDropLandDelay);
  if (piece) piece->Destroy();
}

void SkillLevel::ShuffleUse() {
  PassLevel* rules = PassLevel::action.get();
  // A reshuffle already on its way, or no level rules: nothing can run, the booster comes back.
  if (!rules || rules->isRestChange) {
    DataManager::bSkillIng = false;
    GiveBack(Put_SkillType::skill_xipai);
    return;
  }
  // Read before the call, so the test below uses the moves as they stood at the start. With none
  // left, a clear isRestChange does not bring the booster back.
  const bool movesLeft = LevelManager::iNowMove > 0;
  rules->StartCheckStalemate(false);
  // The reshuffle routine runs its first step at once: a board that is not at rest makes it
  // bail out before anything moved, leaving isRestChange clear.
  if (movesLeft && !rules->isRestChange) {
    DataManager::bSkillIng = false;
    GiveBack(Put_SkillType::skill_xipai);
  }
}

engine::Routine SkillLevel::CreamUse(engine::Ref<CandyObj> piece) {
  if (piece) {
    const engine::Vector3 at = WorldOf(*piece);
    _skill_spoon = ShowUse(skill_cream, {at.x, at.y + 0.8f, -4}, 1.0f);
  }
  co_await engine::Wait(kCreamClip);
  if (piece) ShowUse(par_jam, WorldOf(*piece), 2.0f);
  if (piece) {
    // The piece is turned into a special one in place, not destroyed. A draw of 60 gives L_SKILL.
    piece->ChangeToSkill_daoju(CreamKind(engine::Random::Range(1, 100)), true, false);
    piece->transform()->SetLocalScale({1, 1, 1});
  }
  bskill_spoon_Switch = false;
  // Runs even when the piece has gone, so bSkillIng is lowered 0.8 + 2.0 = 2.8 s after the use
  // began.
  StartRoutine(IESkillOver());
}

engine::Routine SkillLevel::IESkillOver() {
  co_await engine::Wait(2.0);
  DataManager::bSkillIng = false;
}
