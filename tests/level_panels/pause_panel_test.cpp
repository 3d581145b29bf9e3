// The pause panel on its generated binding: every node its behaviour will need is bound, every
// button is wired with its press kind, the close button closes it; and the shipped game shows
// it through the driver's open-panel Pause, panels and close-panel over a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelPanelTest.h"
#include "app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "level_panels/PausePanel.h"
#include "ui/BtnAnimationBase.h"
#include "ui/UI.h"

namespace {

// Checks the pause panel at two levels: first opened alone through the panel fixture, then in the
// booted game through the driver's text commands. The first test looks at bound nodes, the press
// kind of each button and the closing phases. The second reads the driver's JSON answers before,
// during and after the panel's stay. Both let time pass between opening and closing, because the
// panel moves in and out over several frames.
TEST_F(LevelPanelTest, PausePanelBindsItsNodesAndWiresItsButtons) {
  Open(UIPanelType::Pause);
  PausePanel* pause = PausePanel::panel;
  ASSERT_TRUE(pause) << ui().lastError;
  EXPECT_FALSE(engine::Log::Contains("UI error :"));
  EXPECT_EQ(Live<PausePanel>(UIPanelType::Pause), pause);
  const PausePanelDetail& d = pause->detail;
  EXPECT_TRUE(d.bg_ft_Image);
  EXPECT_TRUE(d.Scrollbar_Music_ft_Scrollbar);
  EXPECT_TRUE(d.Scrollbar_Sound_ft_Scrollbar);
  // The list holds addresses, so the panel's own references are tested and not copies.
  for (const engine::Ref<engine::Text>* text :
       {&d.Game_Interface_Pause_Text, &d.Game_Interface_Pause1_Text, &d.Fail_InterFace_Restart_Text,
        &d.Setting_Music_Text, &d.Setting_Sound_Text, &d.Game_Interface_Reset_Text,
        &d.Game_Interface_Quit_Text, &d.ExitUIRemark_Text, &d.Game_Interface_Resume_Text})
    EXPECT_TRUE(*text);
  struct Wired {
    engine::Button* button;
    BtnType kind;
  };
  // The close button and the switch buttons carry the STATIC press kind, while Quit, Reset and
  // Resume carry NONE.
  for (const Wired& w :
       {Wired{d.S_CloseButton_Button.get(), BtnType::STATIC},
        Wired{d.S_Muisc_Button_Button.get(), BtnType::STATIC},
        Wired{d.S_Sound_Button_Button.get(), BtnType::STATIC},
        Wired{d.S_Muisc_Button2_Button.get(), BtnType::STATIC},
        Wired{d.S_Sound_Button2_Button.get(), BtnType::STATIC},
        Wired{d.Quit_Button.get(), BtnType::NONE}, Wired{d.Reset_Button.get(), BtnType::NONE},
        Wired{d.Resume_Button.get(), BtnType::NONE}}) {
    // This must stop the test on null, since the next line already reads the button's object for
    // the trace.
    ASSERT_TRUE(w.button);
    SCOPED_TRACE(w.button->gameObject()->name());
    BtnAnimationBase* press = w.button->GetComponent<BtnAnimationBase>();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->btnType, w.kind);
  }
  // The switches start on (the value of the template).
  EXPECT_FLOAT_EQ(d.Scrollbar_Music_ft_Scrollbar->value(), 0);

  StepFor(0.6);
  pause->OnS_CloseButton();
  // Closing is not immediate: right after the press the panel still exists in its Exiting phase,
  // and it is gone only once the exit has run.
  EXPECT_EQ(pause->phase(), BasePanel::Phase::Exiting);
  StepFor(1.0);
  EXPECT_FALSE(PausePanel::panel);
  EXPECT_EQ(ui().GetUICount(), 0);
}

// The shipped game, headless, as the driver sees it.
class PauseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The UI instance is static, so one left by an earlier test is dropped before the driver
    // boots.
    UI::ResetInstanceForTests();
    driver_ = std::make_unique<Driver>(DriverOptions{});
    driver_->Boot();
  }
  void TearDown() override {
    // The driver goes first, while the UI, world and resources it ran on still stand. The static
    // panel reference is emptied last, so nothing of this game reaches the next test.
    driver_.reset();
    UI::ResetInstanceForTests();
    engine::World::Reset();
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
    PausePanel::panel.reset();
  }
  Driver::Json Run(const std::string& line) { return driver_->Execute(line); }

  std::unique_ptr<Driver> driver_;
};

TEST_F(PauseDriverTest, OpenPanelPauseShowsItOverTheLevelAndClosePanelTakesItAway) {
  Run("frames 330");  // the first launch: level 1, its start banner come and gone
  // No panel may be open beforehand, or the count of one after open-panel would prove nothing.
  ASSERT_EQ(Run("panels")["panels"].dump(), "[]");

  Driver::Json opened = Run("open-panel Pause");
  ASSERT_FALSE(opened.contains("error")) << opened.dump();
  ASSERT_EQ(opened["panels"].size(), 1u);
  EXPECT_EQ(opened["panels"][0]["type"], "Pause");
  EXPECT_EQ(opened["panels"][0]["object"], "PausePanel");
  EXPECT_EQ(opened["mask"], "shown");

  Run("frames 40");
  Driver::Json shown = Run("panels");
  // After 40 frames the panel has come to rest at y 0 and takes input.
  EXPECT_EQ(shown["panels"][0]["state"], "shown");
  EXPECT_EQ(shown["panels"][0]["y"], 0.0);
  EXPECT_EQ(shown["panels"][0]["input"], true);
  ASSERT_TRUE(PausePanel::panel);
  EXPECT_TRUE(PausePanel::panel->detail.Resume_Button);
  // The condition is turned round: the log must not contain the text.
  EXPECT_FALSE(Run("log").dump().find("UI error") != std::string::npos);

  Driver::Json closed = Run("close-panel");
  EXPECT_EQ(closed["closed"], "Pause");
  Run("frames 40");
  Driver::Json none = Run("panels");
  // A panel on its way out is listed under closing, so both lists must be empty before it counts
  // as gone.
  EXPECT_EQ(none["panels"].dump(), "[]");
  EXPECT_EQ(none["closing"].dump(), "[]");
  EXPECT_EQ(none["mask"], "hidden");
  EXPECT_FALSE(PausePanel::panel);
}

}  // namespace
