// A panel world with the shipped language table, a temporary store, music and sound, for the
// settings' pages, the gift-code box, the social screens, rate-us and consent. Test-only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/System.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "meta/SocialService.h"
#include "tests/common/PanelFrames.h"
#include "ui/BasePanel.h"
#include "ui/PanelCanvas.h"
#include "ui/UI.h"

class MetaPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_test::StartPanelWorld();
    ASSERT_NO_FATAL_FAILURE(panel_test::OpenTempStore("fruvelle-meta-XXXXXX", &temp_));
    Reset();
    DataManager& dm = DataManager::Instance();
    dm.dDataLanguage = dm.LoadData("", "Language", false, "");
    dm.dDataAudio = ConfigTable::Parse("sounds\nkey,name,\nbutton,button,\n", "Data/Audio");
    PanelCanvas::Create();
    engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::System::SetHeadless(true);
    panel_test::Step();
    engine::Audio::TakePlays();
    engine::System::TakeOpenedURLs();
  }
  void TearDown() override {
    Reset();
    DeveloperMode::SetForTests(false);
    engine::System::Reset();
    panel_test::EndPanelWorld();
    panel_test::CloseTempStore(temp_);
  }
  static void Reset() {
    DataManager::ResetInstanceForTests();
    UI::ResetInstanceForTests();
    SocialService::ResetForTests();
    DataManager::Language = "English";
    DataManager::bClick = true;
  }
  // Opens a panel and lets it run its set-up; fails the test on a set-up error.
  template <class P>
  P* Open(UIPanelType type) {
    UI::Instance().OpenPanel(type);
    panel_test::Step();
    EXPECT_TRUE(P::panel) << UI::Instance().lastError;
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    return P::panel.get();
  }
  // The type of the top panel, or none.
  static std::optional<UIPanelType> Top() {
    std::vector<BasePanel*> open = UI::Instance().Panels();
    if (open.empty()) return std::nullopt;
    return open.back()->GetUIPanelType();
  }
  // Lets a close (or an entry) finish.
  static void Settle() { panel_test::StepFor(1.2); }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "?"; }
  static std::string Lang(const char* key) { return DataManager::Instance().LanguageText(key); }

  std::filesystem::path temp_;
};
