/*
 * Shows a level's hint: a demo skeleton with an explaining text, taken from the level's row in the
 * game guide table. InitUI reads the row, creates the demo and either loops a single animation or
 * starts Cycle, which steps through several. ANames, Explains and ATimes run in parallel and share
 * index. A failure on the way is logged and the panel closes itself through CloseBroken.
 */
#include "hud/HintPanel.h"

#include <exception>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/HintRow.h"
#include "level/LevelManager.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

using engine::Ease;
using engine::Ref;
namespace tw = engine::tween;

}  // namespace

void HintPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  if (p.Has("pos")) pos = p.GetObject("pos");
  if (p.Has("N_POS3s")) N_POS3s = p.GetStrings("N_POS3s");
  if (p.Has("title")) title = p.GetComponent<engine::Text>("title");
  if (p.Has("GuideText")) GuideText = p.GetComponent<engine::Text>("GuideText");
  if (p.Has("OKText")) OKText = p.GetComponent<engine::Text>("OKText");
}

void HintPanel::ShowText(const std::string& key) {
  if (GuideText)
    DataManager::Instance().SetLanguageFont(GuideText.get(), engine::Color::white(),
                                            engine::Color::white(), 0, key, "");
}

void HintPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  try {
    if (OKText)
      dm.SetLanguageFont(OKText.get(), engine::Color::white(), engine::Color::white(), 0, "Hint_OK",
                         "");
    if (title)
      dm.SetLanguageFont(title.get(), engine::Color::white(), engine::Color::white(), 0,
                         "Hint_Title", "");
    // The number of templates goes in with the row, because row.Number is used below as an index
    // into N_POS3s.
    const HintRow row =
        ReadHintRow(dm.dDataGameGuide, LevelManager::Instance().iLevelIndex, N_POS3s.size());
    // Sends an unusable row down the same path as an exception thrown by the calls around it.
    if (!row.ok) throw std::runtime_error(row.error);
    ANames = row.ANames;
    Explains = row.Explains;
    ATimes = row.ATimes;
    index = 0;
    engine::GameObject* demo =
        engine::Instantiate(engine::Resources::LoadTemplate(N_POS3s[size_t(row.Number)]),
                            pos ? pos->transform() : transform());
    // Without a demo or skeleton the panel still works and shows its texts alone.
    skeletonGraphic = demo ? demo->GetComponentInChildren<engine::Skeleton>(true) : nullptr;
    // A single animation loops by itself and needs no routine, so its ATimes entry is not used.
    if (ANames.size() == 1) {
      ShowText(Explains[0]);
      if (skeletonGraphic) skeletonGraphic->SetAnimation(0, ANames[0], true);
    } else {
      StartRoutine(Cycle());
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
    // A row that cannot be shown: the panel goes away again (the player gets no empty panel).
    StartRoutine(CloseBroken());
  }
}

// Waits a frame, so the close never happens inside InitUI. By then another panel may lie on top;
// the check keeps ClosePanel from being called in that case.
engine::Routine HintPanel::CloseBroken() {
  co_await engine::NextFrame();
  UI& ui = UI::Instance();
  const std::vector<BasePanel*> open = ui.Panels();
  if (!open.empty() && open.back() == this) ui.ClosePanel(false, false);
}

// Runs for as long as the panel's routines do, except that an empty ANames ends it at once.
engine::Routine HintPanel::Cycle() {
  index = 0;
  while (!ANames.empty()) {
    const size_t i = size_t(index);
    if (skeletonGraphic) {
      skeletonGraphic->Reinitialize();
      // Played once, not looped; ATimes[i] alone decides when the next entry starts, whatever the
      // length of the animation.
      skeletonGraphic->SetAnimation(0, ANames[i], false);
    }
    ShowText(Explains[i]);
    co_await engine::Wait(ATimes[i]);
    // Wraps around: with three entries index goes 0, 1, 2 and back to 0.
    index = int((i + 1) % ANames.size());
  }
}

engine::Routine HintPanel::OnEnter() {
  return EnterByDrop(0.18f);
}

void HintPanel::OnExitBase(bool isShowExit, bool closeMsk) {
  ExitBySlide(isShowExit, closeMsk, 1, 0.2f);
}

// Makes the same call as OnS_CloseButton, so both buttons end the panel alike.
void HintPanel::OnOKButton() {
  UI::Instance().ClosePanel(true, false);
}

void HintPanel::OnS_CloseButton() {
  UI::Instance().ClosePanel(true, false);
}
