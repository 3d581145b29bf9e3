#pragma once
// The China edition's VIP daily reward (stack panel VipRewardChina): 15 gold once a day
// ("DB_RewardChinaVIP_" + the day), with the flying gold icons; a second claim on the same day
// grants nothing and closes the panel 1.5 s later.

#include "VipRewardChinaPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class VipRewardChinaPanel : public VipRewardChinaPanelBase {
 public:
  const char* typeName() const override { return "VipRewardChinaPanel"; }
  void InitUI() override;
  void OnRetrytBtn() override;
  // On the map, the gift pack that follows the VIP reward (MapController::OpenChinaLogic).
  void OnExit() override;

  static inline engine::Ref<VipRewardChinaPanel> panel;
  static constexpr int kGold = 15;

 private:
  engine::Routine CloseLater(double seconds);
  bool closing_ = false;
};
