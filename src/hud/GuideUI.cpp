/*
 * Drives the tutorial overlay: it shows and hides the mask, bubble, buttons and hand on request,
 * and passes the player's presses on to Guide. Guide holds the step data and decides what comes
 * next; the overlay reads its marks only to place the hand. A press on Next or Skip plays the
 * button feedback, waits in AfterPress and then calls back into Guide, which may destroy this
 * overlay. The hand lives under the board's GuideParent, not under the overlay, so Inithide has to
 * remove it separately.
 */
#include "hud/GuideUI.h"

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "hud/Guide.h"
#include "hud/GuideFile.h"
#include "ui/BaseUIAnimation.h"

namespace tw = engine::tween;

void GuideUI::Deserialize(const engine::Props& p) {
  if (p.Has("bgMask")) bgMask = p.GetObject("bgMask");
  if (p.Has("GuideObj")) GuideObj = p.GetObject("GuideObj");
  if (p.Has("GuideText")) GuideText = p.GetComponent<engine::Text>("GuideText");
  if (p.Has("lguide_img")) lguide_img = p.GetSprites("lguide_img");
  if (p.Has("BtnObj")) BtnObj = p.GetObject("BtnObj");
  if (p.Has("clicktext")) clicktext = p.GetComponent<engine::Text>("clicktext");
  if (p.Has("BtnObjF")) BtnObjF = p.GetObject("BtnObjF");
  if (p.Has("skipBtnObj")) skipBtnObj = p.GetObject("skipBtnObj");
  if (p.Has("skipBtnPos")) skipBtnPos = p.GetObject("skipBtnPos");
  if (p.Has("guide_icon_hand")) guide_icon_hand = p.GetTemplate("guide_icon_hand");
}

void GuideUI::Awake() {
  action = this;
  // The listeners hold a Ref and test it on each click, so a click that comes after the overlay is
  // gone does nothing.
  const engine::Ref<GuideUI> self(this);
  if (BtnObj)
    if (auto* button = BtnObj->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (self) self->ClickNext();
      });
  if (skipBtnObj)
    if (auto* button = skipBtnObj->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (self) self->SkipGuid();
      });
}

void GuideUI::Start() {
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    // The level camera comes first and the main camera is the fallback; with neither, the canvas
    // keeps the render mode it was made with.
    engine::Camera* camera = nullptr;
    if (GameLogic* logic = GameLogic::action.get()) camera = logic->mainCameraS.get();
    if (!camera) camera = engine::Camera::main();
    if (camera) {
      canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(camera);
    }
  }
  // The buttons' labels.
  DataManager& dm = DataManager::Instance();
  // Without the language entry the label keeps its present text and font.
  if (dm.dDataLanguage.Contains("Guide_Next") && clicktext)
    dm.SetLanguageFont(clicktext.get(), engine::Color::white(), engine::Color::white(), 0,
                       "Guide_Next", "");
  if (skipBtnObj && dm.dDataLanguage.Contains("Guide_Skip"))
    if (auto* label = skipBtnObj->GetComponentInChildren<engine::Text>(true))
      dm.SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, "Guide_Skip",
                         "");
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) {
    anim->CreateButton(BtnObj.get(), true);
    anim->CreateButton(skipBtnObj.get(), true);
  }
}

void GuideUI::OnDestroy() {
  // The hand's tween loops without end, so it has to be stopped here. handTween_ is weak: lock()
  // gives null when no tween was made or it is already gone.
  if (auto tween = handTween_.lock()) tween->Kill();
}

// ---- showing and hiding -------------------------------------------------------------------------

void GuideUI::Inithide() {
  // Clears the overlay between steps but leaves the Skip button as it is. It can be called
  // repeatedly, since the tween and hand references are reset once used.
  if (BtnObj) BtnObj->SetActive(false);
  if (BtnObjF) BtnObjF->SetActive(false);
  // The tween is killed before the hand it moves is destroyed.
  if (auto tween = handTween_.lock()) tween->Kill();
  handTween_.reset();
  if (_guide_icon_hand) engine::Destroy(_guide_icon_hand.get());
  _guide_icon_hand.reset();
  if (GuideObj) GuideObj->SetActive(false);
  HideBgMask();
}

void GuideUI::ShowBgMask() {
  if (bgMask) bgMask->SetActive(true);
}

void GuideUI::HideBgMask() {
  if (bgMask) bgMask->SetActive(false);
}

void GuideUI::ShowGuideObjText(const std::string& str, bool /*OneEnter*/, bool bBtn) {
  if (!GuideObj) return;
  GuideObj->SetActive(true);
  if (GuideText)
    DataManager::Instance().SetLanguageFont(GuideText.get(), engine::Color::white(),
                                            engine::Color::white(), 0, str, "");
  // A sprite list that is too short, or an empty entry, keeps the bubble's present sprite.
  const size_t look = bBtn ? 0 : 1;
  if (look < lguide_img.size() && lguide_img[look])
    if (auto* image = GuideObj->GetComponent<engine::Image>()) image->SetSprite(lguide_img[look]);
}

void GuideUI::SetGuideTextLocalPost(float x, float y, float z) {
  if (GuideObj) GuideObj->transform()->SetLocalPosition({x, y, z});
}

// BackPos and changePos copy local positions, so the button lands on its target only while both
// share the same parent space.
void GuideUI::BackPos() {
  if (skipBtnObj && skipBtnPos)
    skipBtnObj->transform()->SetLocalPosition(skipBtnPos->transform()->localPosition());
}

void GuideUI::changePos() {
  if (skipBtnObj && BtnObj)
    skipBtnObj->transform()->SetLocalPosition(BtnObj->transform()->localPosition());
}

void GuideUI::ShowGuideBtnText(const std::string& /*str*/, bool /*OneEnter*/) {
  if (BtnObj) BtnObj->SetActive(true);
  if (BtnObjF) BtnObjF->SetActive(false);
}

// ---- the hand -----------------------------------------------------------------------------------

void GuideUI::moveCandyLoop() {
  Guide* guide = Guide::action.get();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!guide || !spawner) return;
  const auto& grid = guide->GuideObj;
  std::vector<engine::Vector3> cells;
  // Scanning from the top row down and left to right makes the upper (or left) cell the start:
  // marks at (4,3) and (3,3) give a hand moving from row 4 to row 3.
  for (int row = int(grid.size()) - 1; row >= 0; --row) {
    for (int col = 0; col < int(grid[size_t(row)].size()); ++col) {
      // Reset for each cell, because GuideInteger leaves it alone on failure; unreadable text
      // therefore counts as unmarked.
      int mark = 0;
      GuideInteger(grid[size_t(row)][size_t(col)], mark);
      CandyObj* piece = spawner->PieceAt(row, col);
      // A marked cell without a piece adds no position, so the count below falls short of two and
      // no hand appears.
      if (mark == 2 && piece) {
        const engine::Vector3 at = piece->transform()->localPosition();
        cells.push_back({at.x, at.y, 0});
      }
      // Applies to every piece the grid covers, marked or not, and happens even when no hand is
      // shown afterwards.
      if (piece) piece->HideTips();
    }
  }
  if (cells.size() != 2 || !guide_icon_hand || !spawner->GuideParent) return;
  engine::Transform* parent = spawner->GuideParent->transform();
  engine::GameObject* hand = engine::Instantiate(guide_icon_hand, parent);
  if (!hand) return;
  _guide_icon_hand = hand;
  hand->transform()->SetLocalScale({0.01f, 0.01f, 0.07f});
  handFrom = cells[0];
  handTo = cells[1];
  // The piece positions are used unchanged under GuideParent, which relies on that node sharing
  // the pieces' local space.
  hand->transform()->SetLocalPosition(handFrom);
  // Restart jumps back to handFrom after each 1.5 s pass, so the hand shows one direction only.
  handTween_ = tw::DoLocalMove(hand->transform(), handTo, 1.5f)
                   ->SetEase(engine::Ease::OutSine)
                   ->SetLoops(-1, engine::LoopType::Restart);
}

// ---- buttons ------------------------------------------------------------------------------------

void GuideUI::ClickNext() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) anim->ClickButton(BtnObj.get());
  StartRoutine(AfterPress(false));
}

void GuideUI::SkipGuid() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) anim->ClickButton(skipBtnObj.get());
  if (Guide* guide = Guide::action.get())
    if (GameController* gc = GameController::Instance.get())
      gc->upGuidStepForFirebase(std::to_string(guide->iSetp) + "_10");
  StartRoutine(AfterPress(true));
}

engine::Routine GuideUI::AfterPress(bool skip) {
  co_await engine::Wait(DataManager::btnAnimationTime);
  // Looked up only after the wait, because the scene may have gone away meanwhile.
  Guide* guide = Guide::action.get();
  if (!guide) co_return;
  if (!skip) {
    // Started on Guide and not on this overlay, since NextGuide closes the tutorial after the last
    // step and the overlay goes with it.
    guide->StartRoutine(guide->NextGuide());
    co_return;
  }
  // TakeDownStep and Inithide come first, while the raised elements and the hand can still be
  // reached. CloseGuide destroys this overlay, so nothing may use its members afterwards.
  guide->TakeDownStep();
  Inithide();
  guide->CloseGuide();
}
