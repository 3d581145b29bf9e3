/*
 * Sets up the in-level display, keeps its moves count, caption and curtains current, and answers
 * whether a booster may start now. Deserialize fills the node references, Awake publishes the
 * object and hooks its buttons, and Start puts the opening state in place before it launches the
 * timed routines. Moves counts reach the screen through _SetMovesText, and a count of zero or less
 * leads from there to OpenResultUI. The readiness queries read the shared state of other objects
 * at each call and store nothing.
 */
#include "hud/GamePanelUI.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "foundation/SceneManager.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/BaseUIAnimation.h"

namespace {

bool IsWolfLevel() {
  return LevelManager::Instance().levelTpye == LevelsType::WOLF;
}

// An entry of DataManager LanguageColor, white when the list is shorter.
engine::Color LanguageColorAt(size_t i) {
  const std::vector<engine::Color>& colors = DataManager::Instance().LanguageColor;
  return i < colors.size() ? colors[i] : engine::Color::white();
}

// The local time as "yyyyMMddHHmmss".
std::string LocalStamp() {
  const engine::Clock::LocalTime t = engine::Clock::Local();
  char buf[32];
  // Zero-padding keeps the fields at a fixed width: month 3 prints as 03, so a four-digit year
  // gives 14 digits and later stamps also sort later as text.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

// The panda icon's raise and restore, once the panda issue gives it them.
template <typename Panda>
void RaisePanda(Panda* panda) {
  // The call is compiled only when the type has the member. This has to be a template: the test
  // depends on Panda, so a missing member drops the branch instead of stopping the build.
  if constexpr (requires { panda->Thehighest(); }) {
    if (panda) panda->Thehighest();
  }
}

template <typename Panda>
void RestorePanda(Panda* panda) {
  if constexpr (requires { panda->Restore(); }) {
    if (panda) panda->Restore();
  }
}

void PlayCurtain(engine::Skeleton* curtain, const char* animation) {
  if (curtain) curtain->SetAnimation(0, animation, false);
}

}  // namespace

void GamePanelUI::Deserialize(const engine::Props& p) {
  imovetext = p.GetComponent<engine::Text>("imovetext");
  lvtext = p.GetComponent<engine::Text>("lvtext");
  GameScoreText = p.GetComponent<engine::Text>("GameScoreText");
  Scoreprogress = p.GetComponent<engine::Image>("Scoreprogress");
  star1 = p.GetComponent<engine::Image>("star1");
  star2 = p.GetComponent<engine::Image>("star2");
  star3 = p.GetComponent<engine::Image>("star3");
  par_Goal_star = p.GetTemplate("par_Goal_star");
  parUI_star = p.GetTemplate("parUI_star");
  NextText = p.GetComponent<engine::Text>("NextText");
  Game_Interface_Moves = p.GetComponent<engine::Text>("Game_Interface_Moves");
  Moves_Img = p.GetObject("Moves_Img");
  iSprite_Num = p.GetComponent<engine::Text>("iSprite_Num");
  bushuObj = p.GetObject("bushuObj");
  img_buttom = p.GetObject("img_buttom");
  _img_buttom = p.GetObject("_img_buttom");
  left = p.GetComponent<engine::Skeleton>("left");
  right = p.GetComponent<engine::Skeleton>("right");
  topbgimage = p.GetObject("topbgimage");
  animator = p.GetComponent<engine::Animator>("animator");
  Skill1_Btn = p.GetComponent<engine::Button>("Skill1_Btn");
  Skill2_Btn = p.GetComponent<engine::Button>("Skill2_Btn");
  Skill3_Btn = p.GetComponent<engine::Button>("Skill3_Btn");
  Skill4_Btn = p.GetComponent<engine::Button>("Skill4_Btn");
  Skill5_Btn = p.GetComponent<engine::Button>("Skill5_Btn");
  // Keys behind a Has test may be absent from a template. The member then keeps its default, so
  // code using it has to allow for an empty reference.
  if (p.Has("SpriteSuo")) SpriteSuo = p.GetSprite("SpriteSuo");
  DeserializeSkillBar(p);
  if (p.Has("AddMove5")) AddMove5 = p.GetComponent<engine::Image>("AddMove5");
  if (p.Has("AddMove3")) AddMove3 = p.GetObject("AddMove3");
  if (p.Has("ImgMovesBg")) ImgMovesBg = p.GetObject("ImgMovesBg");
  if (p.Has("iMove_Num3")) iMove_Num3 = p.GetObject("iMove_Num3");
  if (p.Has("fx_addmove")) fx_addmove = p.GetTemplate("fx_addmove");
  if (p.Has("fx_star_fly")) fx_star_fly = p.GetTemplate("fx_star_fly");
  if (p.Has("PauseButton")) PauseButton = p.GetComponent<engine::Button>("PauseButton");
}

// ---- pop-up hooks ----------------------------------------------------------------------------

void GamePanelUI::Awake() {
  // Set ahead of the base step, so that anything this step runs already finds the display through
  // `action`.
  action = this;
  BaseUI::Awake();
  if (PauseButton)
    PauseButton->onClick.AddListener([self = engine::Ref<GamePanelUI>(this)] {
      // The listener holds a reference and tests it, so a click that comes when the display is
      // gone does nothing.
      if (self) self->PauseClick();
    });
  HookSkillButtons();
}

void GamePanelUI::Start() {
  // An exception in any step is logged and ends the set-up there: the steps after it are skipped,
  // while those already done stay in force.
  try {
    engine::Ads::ShowBanner();
    PlayCurtain(left, kCurtainClosedLeft);
    PlayCurtain(right, kCurtainClosedRight);
    curtainsOpen_ = false;

    DataManager& dm = DataManager::Instance();
    if (NextText)
      dm.SetLanguageFont(NextText, LanguageColorAt(0), LanguageColorAt(1), 0, "Win_InterFace_Next",
                         "Public");
    if (Game_Interface_Moves)
      dm.SetLanguageFont(Game_Interface_Moves, LanguageColorAt(0), LanguageColorAt(7), 0,
                         "Game_Interface_Moves", "Public");

    // True means not lit yet. UpdateStar goes by these flags, so they are reset first; no star and
    // progress 0 then give a fill of 0 / 5 = 0.
    _parUI_star_01 = _parUI_star_02 = _parUI_star_03 = true;
    // The start-show routines share this schedule, so it is reset before they are started below.
    delayTime = 2;
    UpdateStar(0, 0);

    CloseSkill(false, false);
    InitSuoSkill();
    ResetSkillIconAll();

    // Opens the start-show window before its routines begin; while bplayGameSkill is set,
    // CheckUseSkill answers no.
    SetbplayGameSkill();
    StartRoutine(MovesImgSkin());
    StartRoutine(BadRewardadd5());
    StartPulses();
    StartRoutine(showKkill5());
    StartRoutine(showKkill4());
    StartRoutine(showRetryKill1());
    StartRoutine(showRetryKill2());

    // Both events take the level number from iSelectNowLv, whereas the caption takes it from
    // LevelManager's iLevelIndex.
    const std::string level = std::to_string(DataManager::iSelectNowLv);
    dm.GAEventLevelStatus(1, level);
    dm.GAEvent("Level:InGame:Level_" + level);

    ShowNowLevel();
    dm.SaveDBKey("StartTimeLevel", LocalStamp());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  }
}

// ---- level set-up ----------------------------------------------------------------------------

void GamePanelUI::_Start() {
  if (img_buttom) {
    engine::Transform* bar = img_buttom->transform();
    engine::Vector3 at = bar->localPosition();
    // The offset is relative to the bar's present place: a second call would lower it by 160 in
    // all, hence the rule of one call per level.
    at.y -= 80;
    bar->SetLocalPosition(at);
    if (_img_buttom) _img_buttom->transform()->SetLocalPosition(at);
  }
  const LevelManager& lm = LevelManager::Instance();
  // A level with an empty goal list keeps the picture unless it is a WOLF level. Later users of
  // Moves_Img must test it, as it may be gone from here on.
  if ((IsWolfLevel() || lm.ObjTarget.size() == 1) && Moves_Img) engine::Destroy(Moves_Img.get());
}

// ---- moves -----------------------------------------------------------------------------------

void GamePanelUI::SetMovesView(int imovie, float dtime) {
  // A delay of exactly 0.1 or less, negative ones included, counts as none.
  if (dtime > 0.1f)
    StartRoutine(IESetMovesView(imovie, dtime));
  else
    _SetMovesText(imovie);
}

engine::Routine GamePanelUI::IESetMovesView(int imovie, float dtime) {
  co_await engine::Wait(dtime);
  _SetMovesText(imovie);
}

void GamePanelUI::_SetMovesText(int imovie) {
  // Only the text is clamped; the test below uses the raw value. A count of -2 shows "0" and still
  // starts the check, even when the label is missing.
  if (imovetext) imovetext->SetText(std::to_string(std::max(imovie, 0)));
  if (imovie <= 0) StartRoutine(OpenResultUI());
}

void GamePanelUI::DescMoves_Img() {
  if (Moves_Img) engine::Destroy(Moves_Img.get());
}

// ---- caption and goal count ------------------------------------------------------------------

std::string GamePanelUI::LevelCaption(int iLevelIndex) {
  if (iLevelIndex == 0) return {};
  std::string text = DataManager::Instance().LanguageText("Level_Interface_Level");
  const std::string number = std::to_string(iLevelIndex);
  // Each "%s" is replaced, and the search resumes behind the inserted digits. "Level %s" with 12
  // is found at 6, becomes "Level 12", and the next search starts at 8 and finds nothing. A text
  // without "%s" comes back unchanged.
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
    text.replace(at, 2, number);
    at += number.size();
  }
  return text;
}

void GamePanelUI::ShowNowLevel() {
  if (!lvtext) return;
  // Caught here so that a failing caption does not end Start, which still has the start time to
  // store.
  try {
    lvtext->SetText(LevelCaption(LevelManager::Instance().iLevelIndex));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI Update error :") + e.what());
  }
}

void GamePanelUI::HideGoalCount() {
  if (!iSprite_Num) return;
  engine::GameObject* number = iSprite_Num->gameObject();
  number->SetActive(false);
  if (engine::GameObject* parent = number->parent()) parent->SetActive(false);
}

engine::Routine GamePanelUI::HideGoalCountAfter(float dtime) {
  co_await engine::Wait(dtime);
  // The level type is read after the wait, so the kind of level at that moment decides.
  if (IsWolfLevel()) HideGoalCount();
}

// The number passed in is ignored; this only decides whether and when the count is hidden.
void GamePanelUI::SetSprite_Num(int /*ispNumber*/, float dtime) {
  if (dtime > 0.1f) {
    StartRoutine(HideGoalCountAfter(dtime));
    return;
  }
  if (IsWolfLevel()) HideGoalCount();
}

// ---- moves picture and pulses ----------------------------------------------------------------

engine::Routine GamePanelUI::MovesImgSkin() {
  // Waits at least 0.1 s, then polls until loading is over, because the level type is read only
  // after that.
  co_await engine::Wait(0.1);
  while (!LevelManager::isNetLoadOver) co_await engine::Wait(0.1);
  // The picture is tested after the wait, since _Start or DescMoves_Img may have removed it in the
  // meantime.
  if (LevelManager::Instance().levelTpye != LevelsType::TIGER || !Moves_Img) co_return;
  if (auto* skeleton = Moves_Img->GetComponent<engine::Skeleton>()) skeleton->SetSkin("menu2");
}

void GamePanelUI::StartPulses() {
  if (!bushuObj) return;
  using namespace engine::tween;
  using engine::Ease;
  engine::Transform* t = bushuObj->transform();
  // One round lasts 0.28 + 4 * 0.3 = 1.48 s. From the second round on, the first step is a short
  // rest, as the scale is already 1.
  engine::Sequence::Create()
      ->Append(DoScale(t, engine::Vector3{1, 1, 1}, 0.28f))
      ->Append(DoScale(t, engine::Vector3{1.05f, 1.05f, 1}, 0.3f)->SetEase(Ease::OutSine))
      ->Append(DoScale(t, engine::Vector3{1, 1, 1}, 0.3f)->SetEase(Ease::InSine))
      ->Append(DoScale(t, engine::Vector3{1.05f, 1.05f, 1}, 0.3f)->SetEase(Ease::OutSine))
      ->Append(DoScale(t, engine::Vector3{1, 1, 1}, 0.3f)->SetEase(Ease::InSine))
      ->SetLoops(-1);
  // The tilt uses the same step lengths as the scale, so both loops stay in step: the counter is
  // largest just as it reaches -10 and 10 degrees. They can share the transform because one drives
  // scale and the other rotation.
  engine::Sequence::Create()
      ->Append(DoLocalRotateZ(t, 0, 0.28f))
      ->Append(DoLocalRotateZ(t, -10, 0.3f)->SetEase(Ease::OutSine))
      ->Append(DoLocalRotateZ(t, 0, 0.3f)->SetEase(Ease::InSine))
      ->Append(DoLocalRotateZ(t, 10, 0.3f)->SetEase(Ease::OutSine))
      ->Append(DoLocalRotateZ(t, 0, 0.3f)->SetEase(Ease::InSine))
      ->SetLoops(-1);
}

// ---- curtains --------------------------------------------------------------------------------

void GamePanelUI::Playlianzi() {
  PlayCurtain(left, kCurtainOpenLeft);
  PlayCurtain(right, kCurtainOpenRight);
  // Set even when a curtain node is missing, and as the animation begins rather than when it ends.
  curtainsOpen_ = true;
}

// ---- tutorial hooks --------------------------------------------------------------------------

engine::Canvas* GamePanelUI::MovesImgCanvas() const {
  // Null when the picture is gone or has no canvas; the two tutorial hooks below then do nothing.
  return Moves_Img ? Moves_Img->GetComponent<engine::Canvas>() : nullptr;
}

void GamePanelUI::GuideEnhanceSprite() {
  if (engine::Canvas* canvas = MovesImgCanvas()) {
    // Its own order counts only with override sorting; above the tutorial's mask.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kMovesImgGuideOrder);
  }
}

void GamePanelUI::GuideRestoreSprite() {
  if (engine::Canvas* canvas = MovesImgCanvas()) {
    // Back with the display (under the panels and their mask).
    canvas->SetSortingOrder(kMovesImgOrder);
    canvas->SetOverrideSorting(false);
  }
}

void GamePanelUI::GuideEnhanceSpritePanda() {
  RaisePanda(pandaSkill::action.get());
}

void GamePanelUI::GuideRestoreSpritePanda() {
  RestorePanda(pandaSkill::action.get());
}

// ---- readiness -------------------------------------------------------------------------------

bool GamePanelUI::isUseQP() const {
  const CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  // Cells are addressed row first, and empty ones are skipped. The scan ends at the first flagged
  // piece, so a "no" costs a pass over the whole grid.
  const auto& grid = spawner->CandyObjArray;
  for (int row = 0; row < grid.height(); ++row)
    for (int col = 0; col < grid.width(); ++col)
      if (const CandyObj* piece = grid.at(row, col).get(); piece && piece->isUseQP) return true;
  return false;
}

bool GamePanelUI::CheckUseSkill() const {
  // Missing level rules refuse the request, whereas a missing drop controller, animation object or
  // booster object below merely drops its own condition.
  PassLevel* rules = PassLevel::action.get();
  if (!rules || !rules->isCanUseSkill(true)) return false;
  if (PassLevel::isWinFlag) return false;
  if (const DropController* drop = DropController::Controlle.get(); drop && drop->nowUserTransfer)
    return false;
  if (const BaseUIAnimation* anim = BaseUIAnimation::action.get(); anim && anim->flyCount > 0)
    return false;
  // Tests the model's count, not the label, which may lag behind through a delayed SetMovesView.
  if (LevelManager::iNowMove <= 0) return false;
  if (DataManager::Instance().bplayGameSkill) return false;
  if (const SkillLevel* skills = SkillLevel::action.get(); skills && skills->bskill_spoon_Switch)
    return false;
  return !DataManager::isPanda;
}

// ---- editor ----------------------------------------------------------------------------------

void GamePanelUI::PlayLevelEditor() {
  // Set before the scene change, so the flag is in place by the time the editor scene runs.
  DataManager::Instance().IsLoadLevel = true;
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelEditor);
}
