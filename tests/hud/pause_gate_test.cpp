// The pause's gates on the display: each state that a pause would cut short refuses it, the
// start banner and the tutorial overlay only for the button and the back key (the resume pause
// does not wait for them), and a refused pause stores nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/GuideUI.h"
#include "level/PassLevel.h"
#include "level_panels/ReadyGoPanel.h"
#include "ui/UI.h"

namespace {

class PauseGateTest : public HudTest {};

std::string Gate(const GamePanelUI& hud, bool withOverlays) {
  const char* g = hud.PauseGate(withOverlays);
  return g ? g : "";
}

TEST_F(PauseGateTest, EachStateRefusesThePauseByName) {
  GamePanelUI* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  // Without a level the board is never ready.
  EXPECT_EQ(Gate(*hud, true), "not ready");

  struct Case {
    const char* gate;
    bool overlaysOnly;
    std::function<void()> set, clear;
  };
  engine::GameObject* overlay = nullptr;
  const Case cases[] = {
      {"start show", false, [] { DataManager::Instance().bplayGameSkill = true; },
       [] { DataManager::Instance().bplayGameSkill = false; }},
      {"booster", false, [] { DataManager::bSkillIng = true; },
       [] { DataManager::bSkillIng = false; }},
      {"won", false, [] { PassLevel::isWinFlag = true; }, [] { PassLevel::isWinFlag = false; }},
      {"tutorial", true,
       [&] {
         overlay = engine::GameObject::Create("GuideUI");
         overlay->AddComponent<GuideUI>();
       },
       [&] {
         engine::DestroyImmediate(overlay);
         GuideUI::action.reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    c.set();
    EXPECT_EQ(Gate(*hud, true), c.gate);
    EXPECT_EQ(Gate(*hud, false), c.overlaysOnly ? "not ready" : c.gate);
    EXPECT_FALSE(hud->Pause3());
    EXPECT_EQ(engine::Prefs::GetInt("houtaiPause", 0), 0)
        << "a refused resume pause stores nothing";
    c.clear();
  }
  hud->PauseClick();
  EXPECT_EQ(UI::Instance().GetUICount(), 0) << "nothing opens while the board is not ready";
}

}  // namespace
