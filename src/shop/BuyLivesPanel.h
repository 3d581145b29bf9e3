#pragma once
// The lives refill (stack panel BuyLives 13): fills the lives up to the maximum for 60 gold.
// Short of gold, the gold shop opens on top; when it closes the refill closes too. With full or
// unlimited lives a toast says so and the panel closes. Inside a level a refill reloads the
// level 0.2 s later. The free-video button is a developer-mode aid only ("BuyLives" grants
// nothing).

#include "BuyLivesPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BuyLivesPanel : public BuyLivesPanelBase {
 public:
  const char* typeName() const override { return "BuyLivesPanel"; }

  void InitUI() override;
  void InitLanguageFont();
  void LoadStar();
  void OnRetryt_BUtton() override;
  void Call_buyPower();
  void OnadvertisingButton() override;
  // Resumed above a closed gold shop: this panel closes instead of coming back.
  void OnResumeBase() override;

  static constexpr int kPrice = 60;
  bool buyOk = false;
  int iRtime = 0;
  static inline engine::Ref<BuyLivesPanel> panel;

 private:
  engine::Routine CloseAfterRefill();
  engine::Routine CloseNextFrame(bool withExit);
  bool closing_ = false;
};
