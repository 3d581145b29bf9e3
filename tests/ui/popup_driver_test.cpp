// The driver's pop-up commands (uis, open-ui KIND, close-ui KIND) and the scene answer with its
// kind, on a headless boot with the test pop-up templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopupProbe.h"
#include "app/Driver.h"
#include "app/DriverPopupCommands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "ui/UIManager.h"

namespace {

class PopupDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    UIManager::ResetInstanceForTests();
    DriverOptions options;
    options.assetRoots = {std::string(FRUVELLE_TEST_DATA) + "/popups"};
    driver_ = std::make_unique<Driver>(options);
    driver_->Boot();
    RegisterPopupDriverCommands();
    PopupProbe::Register();
    Run("frames 150");  // past the first load
  }
  void TearDown() override {
    driver_.reset();
    engine::World::Reset();
    UIManager::ResetInstanceForTests();
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
  }
  Driver::Json Run(const std::string& line) { return driver_->Execute(line); }
  // The open pop-ups other than the level's own HUD, which the game scene keeps open.
  static Driver::Json Others(const Driver::Json& uis) {
    Driver::Json out = Driver::Json::array();
    for (const Driver::Json& u : uis)
      if (u["kind"] != "GamePanelUI") out.push_back(u);
    return out;
  }
  std::unique_ptr<Driver> driver_;
};

TEST_F(PopupDriverTest, OpenListAndClosePopups) {
  Driver::Json scene = Run("scene");
  EXPECT_EQ(scene["scene"], "GameScene");
  EXPECT_EQ(scene["kind"], "GameScene");
  EXPECT_EQ(scene["overlay"], "hidden");

  // The level's HUD is open and leaves the gate clear.
  Driver::Json none = Run("uis");
  ASSERT_EQ(none["uis"].size(), 1u) << none.dump();
  EXPECT_EQ(none["uis"][0]["kind"], "GamePanelUI");
  EXPECT_EQ(Others(none["uis"]).dump(), "[]");
  EXPECT_EQ(none["bGameingOpenUI"], false);

  Driver::Json opened = Run("open-ui SettingUI");
  ASSERT_FALSE(opened.contains("error")) << opened.dump();
  EXPECT_EQ(opened["opened"], "SettingUI");
  ASSERT_EQ(Others(opened["uis"]).size(), 1u);
  EXPECT_EQ(Others(opened["uis"])[0]["state"], "Loading");
  EXPECT_EQ(opened["bGameingOpenUI"], true);
  Run("frames 1");
  EXPECT_EQ(Others(Run("uis")["uis"])[0]["state"], "Ready");

  EXPECT_EQ(Run("open-ui PlayUI")["error"],
            "PlayUI not opened: ignored while a pop-up is open (bGameingOpenUI)");
  Driver::Json readBuy = Run("open-ui 42");  // ReadBuy, by number
  EXPECT_EQ(readBuy["opened"], "ReadBuy");
  EXPECT_EQ(Others(readBuy["uis"]).size(), 2u);
  EXPECT_EQ(Run("open-ui ReadBuy")["error"], "ReadBuy not opened: already open");
  EXPECT_EQ(Run("open-ui Nope")["error"], "unknown pop-up kind: Nope");

  Run("log");
  EXPECT_EQ(Run("close-ui LoseUI")["error"], "LoseUI is not open");
  Driver::Json log = Run("log");
  ASSERT_EQ(log["lines"].size(), 1u);
  EXPECT_EQ(log["lines"][0], "dicOpenUIs TryGetValue Failure! _uiType :LoseUI");

  Driver::Json closing = Run("close-ui ReadBuy");
  EXPECT_EQ(closing["closing"], "ReadBuy");
  Run("frames 30");
  Driver::Json left = Others(Run("uis")["uis"]);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["kind"], "SettingUI");

  Driver::Json missing = Run("open-ui ExitUI");
  EXPECT_EQ(missing["error"], "ExitUI not opened: no pop-up was made (see log)");
  EXPECT_EQ(Run("uis")["bGameingOpenUI"], false);  // a missing template blocks nothing

  // A scene change closes every pop-up.
  Driver::Json change = Run("change-scene MainScene");
  EXPECT_EQ(change["scene"], "LoadingScene");
  EXPECT_EQ(change["kind"], "MainScene");
  EXPECT_EQ(change["overlay"], "shown");
  EXPECT_EQ(Run("uis")["uis"].dump(), "[]");
  EXPECT_EQ(Run("change-scene Nowhere")["error"], "unknown scene kind: Nowhere");
}

}  // namespace
