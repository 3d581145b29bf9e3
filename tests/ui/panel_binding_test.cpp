// The node binding generated from the test panel's template (data/Prefabs/UI/TestPanel.json):
// the record is filled by node path when the panel first runs, every button gets its press
// animation and On<Node> handler, InitUI runs last, and a template missing a node logs one
// "UI error :" line and binds nothing further.
#include <gtest/gtest.h>

#include <string>

#include "TestPanel.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "panel_fixture.h"
#include "ui/BtnAnimationBase.h"

namespace {

#ifdef FRUVELLE_TEST_PANEL_BINDINGS

class PanelBindingTest : public PanelTest {
 protected:
  // Opens the test panel (registered as GameQuit) and lets it run its first frame.
  TestPanel* OpenTestPanel(UIPanelType type = UIPanelType::GameQuit) {
    ui().OpenPanel(type);
    Step();
    return dynamic_cast<TestPanel*>(ui().panelDict[type].get());
  }
  template <typename T>
  T* At(TestPanel* p, const char* path) {
    engine::Transform* t = p->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  static std::vector<BtnAnimationBase*> Anims(engine::Button* b) {
    return b->gameObject()->GetComponents<BtnAnimationBase>();
  }
  using PanelTest::At;
};

TEST_F(PanelBindingTest, TheRecordIsFilledByNodePathBeforeInitUI) {
  TestPanel* p = OpenTestPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TestPanel::panel.get(), p);  // InitUI ran, once
  EXPECT_EQ(p->initCalls, 1);
  EXPECT_STREQ(TestPanelBase::kTemplatePath, "Prefabs/UI/TestPanel");
  const TestPanelDetail& d = p->detail;
  EXPECT_EQ(d.bgImage_Image.get(), At<engine::Image>(p, "bgImage"));
  EXPECT_EQ(d.titleText_Text.get(), At<engine::Text>(p, "bgImage/titleText"));
  EXPECT_EQ(d.QuitText_Text.get(), At<engine::Text>(p, "bgImage/QuitButton/QuitText"));
  EXPECT_EQ(d.QuitButton_Image.get(), At<engine::Image>(p, "bgImage/QuitButton"));
  EXPECT_EQ(d.QuitButton_Button.get(), At<engine::Button>(p, "bgImage/QuitButton"));
  EXPECT_EQ(d.S_CloseButton_Button.get(), At<engine::Button>(p, "bgImage/S_CloseButton"));
  // "Image (1)" stands as Image1; inactive nodes bind too.
  EXPECT_EQ(d.Image1_Image.get(), At<engine::Image>(p, "bgImage/Image (1)"));
  EXPECT_EQ(d.Hidden_Text.get(), At<engine::Text>(p, "bgImage/Hidden"));
  // Two shadows on one node: all of them, in their order on the node.
  auto shadows =
      p->transform()->Find("bgImage/titleText")->gameObject()->GetComponents<engine::Shadow>();
  ASSERT_EQ(d.titleText_Shadows.size(), 2u);
  EXPECT_EQ(d.titleText_Shadows[0].get(), shadows[0]);
  EXPECT_EQ(d.titleText_Shadows[1].get(), shadows[1]);
  // A name at two places gives one field, bound to the place visited last (children first).
  EXPECT_EQ(d.Label_Text.get(), At<engine::Text>(p, "bgImage/Label"));
  EXPECT_NE(d.Label_Text.get(), At<engine::Text>(p, "bgImage/Row/Label"));
  // Nodes of a nested template.
  EXPECT_EQ(d.Badge_Image.get(), At<engine::Image>(p, "bgImage/Badge"));
  EXPECT_EQ(d.Count_Text.get(), At<engine::Text>(p, "bgImage/Badge/Count"));
  // A press animation the template carries is bound as it stands.
  ASSERT_TRUE(d.keepButton_BtnAnimationBase);
  EXPECT_EQ(d.keepButton_BtnAnimationBase->btnType, BtnType::STATIC);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

TEST_F(PanelBindingTest, EveryButtonGetsAPressAnimationOfItsKind) {
  TestPanel* p = OpenTestPanel();
  ASSERT_NE(p, nullptr);
  const TestPanelDetail& d = p->detail;
  struct Case {
    engine::Button* button;
    size_t anims;
    BtnType wired;
  };
  const Case cases[] = {
      {d.QuitButton_Button, 1, BtnType::NONE},
      {d.keepButton_Button, 2, BtnType::NONE},  // the template's one, and one from the wiring
      {d.S_CloseButton_Button, 1, BtnType::STATIC},
      {d.CloseButton_Button, 1, BtnType::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->gameObject()->name());
    auto anims = Anims(c.button);
    ASSERT_EQ(anims.size(), c.anims);
    EXPECT_EQ(anims.back()->btnType, c.wired);
    EXPECT_TRUE(anims.back()->action);
  }
}

TEST_F(PanelBindingTest, ButtonsRunTheirHandlersAndTheCloseButtonClosesThePanel) {
  TestPanel* p = OpenTestPanel();
  ASSERT_NE(p, nullptr);
  StepUntil(1.0);  // shown

  Tap(At(-150, -250));  // QuitButton: NONE, 0.2 s after the click
  const float clickedAt = engine::Time::time();
  StepUntil(Now() + 0.3);
  ASSERT_EQ(p->handled.size(), 1u);
  EXPECT_EQ(p->handled[0].first, "Quit");
  EXPECT_NEAR(p->handled[0].second, clickedAt + 0.2f, 1e-4);

  Tap(At(-250, 400));  // CloseButton: the override replaces the closing
  StepUntil(Now() + 0.3);
  ASSERT_EQ(p->handled.size(), 2u);
  EXPECT_EQ(p->handled[1].first, "Close");
  EXPECT_EQ(ui().GetUICount(), 1);

  Tap(At(250, 400));  // S_CloseButton: STATIC, closes with the exit slide
  Step();
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_EQ(p->phase(), BasePanel::Phase::Exiting);
  StepUntil(Now() + 0.6);
  EXPECT_FALSE(TestPanel::panel);  // destroyed; the static field reads empty
  EXPECT_FALSE(mask()->activeSelf());
}

TEST_F(PanelBindingTest, AMissingNodeLogsOneErrorAndLeavesTheRestUnbound) {
  // "Notice" opens a template whose root carries TestPanel but lacks most of its nodes.
  TestPanel* p = OpenTestPanel(UIPanelType::Notice);
  ASSERT_NE(p, nullptr);
  std::vector<std::string> errors;
  for (const std::string& line : engine::Log::TakeLines())
    if (line.rfind("UI error :", 0) == 0) errors.push_back(line);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no node \"bgImage/titleText\""), std::string::npos) << errors[0];
  EXPECT_EQ(p->initCalls, 0);
  EXPECT_FALSE(TestPanel::panel);
  EXPECT_FALSE(p->detail.QuitButton_Button);  // visited after the failure
  EXPECT_TRUE(Anims(At<engine::Button>(p, "bgImage/QuitButton")).empty());
  StepUntil(1.0);
  EXPECT_EQ(p->phase(), BasePanel::Phase::Shown);  // the panel itself still works
}

#else

TEST(PanelBindingTest, GeneratedBindingsAreMissing) {
  GTEST_SKIP() << "the test panel bindings were not generated: include cmake/Bindings.cmake";
}

#endif

}  // namespace
