// The driver's panel commands: panels, open-panel TYPE and close-panel, on a headless boot
// with the test registry, in a scene with the "Canvas" and its mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProbePanel.h"
#include "app/Driver.h"
#include "app/DriverPanelCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "ui/PanelCanvas.h"
#include "ui/RegisterPanelComponents.h"
#include "ui/UI.h"

namespace {

// Sends text commands to a booted Driver and checks the JSON it answers with. SetUp boots the
// driver, adds the panel commands and components, and then loads a scene that holds just the panel
// canvas. Run is the way in for the tests, and frames pass only when a "frames" command asks for
// them, so the states between two commands can be checked exactly. The UI singleton, the world and
// the resource cache outlive a driver and are reset in TearDown.
class PanelDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    UI::ResetInstanceForTests();
    DriverOptions options;
    options.assetRoots = {FRUVELLE_TEST_DATA};
    driver_ = std::make_unique<Driver>(options);
    driver_->Boot();
    RegisterPanelDriverCommands();
    RegisterPanelComponents();
    ProbePanel::Register();
    // Past the start-up's first scene load, into a scene of our own with the panel canvas.
    engine::Scenes::Register("PanelDriverScene", [] { PanelCanvas::Create(); });
    Run("frames 150");
    ASSERT_EQ(Run("scene PanelDriverScene")["scene"], "PanelDriverScene");
  }
  void TearDown() override {
    driver_.reset();
    UI::ResetInstanceForTests();
    engine::World::Reset();
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
  }
  Driver::Json Run(const std::string& line) { return driver_->Execute(line); }

  std::unique_ptr<Driver> driver_;
};

TEST_F(PanelDriverTest, OpenCloseAndListPanels) {
  Driver::Json empty = Run("panels");
  ASSERT_FALSE(empty.contains("error")) << empty.dump();
  // Comparing the dumped text demands a real empty array; a missing field would dump as null.
  EXPECT_EQ(empty["panels"].dump(), "[]");
  EXPECT_EQ(empty["mask"], "hidden");

  Driver::Json opened = Run("open-panel Win");
  ASSERT_FALSE(opened.contains("error")) << opened.dump();
  ASSERT_EQ(opened["panels"].size(), 1u);
  EXPECT_EQ(opened["panels"][0]["type"], "Win");
  EXPECT_EQ(opened["panels"][0]["object"], "ProbeA");
  EXPECT_EQ(opened["panels"][0]["state"], "entering");
  EXPECT_EQ(opened["mask"], "shown");

  // Forty frames are enough for the entering slide to end, with the panel at y 0, fully opaque and
  // taking input.
  Run("frames 40");
  Driver::Json shown = Run("panels");
  EXPECT_EQ(shown["panels"][0]["state"], "shown");
  EXPECT_EQ(shown["panels"][0]["y"], 0.0);
  EXPECT_EQ(shown["panels"][0]["alpha"], 1.0);
  EXPECT_EQ(shown["panels"][0]["input"], true);
  EXPECT_EQ(shown["maskAlpha"], 1.0);

  Driver::Json two = Run("open-panel 18");  // Lose, by number
  ASSERT_FALSE(two.contains("error")) << two.dump();
  ASSERT_EQ(two["panels"].size(), 2u);
  // Opening a second panel pauses the one below at once, without a frame in between.
  EXPECT_EQ(two["panels"][0]["state"], "paused");
  EXPECT_EQ(two["panels"][0]["input"], false);
  EXPECT_EQ(two["panels"][1]["type"], "Lose");

  EXPECT_EQ(Run("open-panel Nope")["error"], "unknown panel type: Nope");
  // Exit is registered with a template that can't be loaded. The error has to name the panel type
  // and the path, and the two open panels must stay as they were.
  Driver::Json failed = Run("open-panel Exit");
  ASSERT_TRUE(failed.contains("error"));
  const std::string why = failed["error"];
  // Finding the text at position 0 makes this a check of the beginning of the message.
  EXPECT_EQ(why.rfind("Exit: OpenPanel error :", 0), 0u) << why;
  EXPECT_NE(why.find("Prefabs/UI/NoSuchTemplate"), std::string::npos) << why;
  EXPECT_EQ(Run("panels")["panels"].size(), 2u);

  Run("frames 60");
  Driver::Json closed = Run("close-panel");
  ASSERT_FALSE(closed.contains("error")) << closed.dump();
  EXPECT_EQ(closed["closed"], "Lose");
  ASSERT_EQ(closed["panels"].size(), 1u);
  // Closing the top panel takes it out of the list at once and moves it to "closing" while it
  // slides out, and the panel below starts to resume in the same step.
  EXPECT_EQ(closed["panels"][0]["state"], "resuming");
  ASSERT_EQ(closed["closing"].size(), 1u);
  EXPECT_EQ(closed["closing"][0]["type"], "Lose");

  // Win is closed while it is still resuming, as no frame has run since Lose was closed.
  EXPECT_EQ(Run("close-panel")["closed"], "Win");
  Run("frames 60");
  Driver::Json none = Run("panels");
  EXPECT_EQ(none["panels"].dump(), "[]");
  EXPECT_EQ(none["closing"].dump(), "[]");
  EXPECT_EQ(none["mask"], "hidden");
  EXPECT_EQ(Run("close-panel")["error"], "no panel is open");
  // Without a type the command answers with an error text.
  EXPECT_TRUE(Run("open-panel")["error"].is_string());
}

}  // namespace
