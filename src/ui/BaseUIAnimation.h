#pragma once
// The persistent host of the shared UI animations (rule A, live instance in `action`).
//
// Stand-in: the rule and the flight counter are real. The UI-animation issue adds the button
// click animation, the reward display (ShowProp), the pickup flights, the goal and shuffle
// flights and the after-close router, with the templates Bgmask, AwardImgObj, lightObj_.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseUIAnimation : public engine::Component {
 public:
  const char* typeName() const override { return "BaseUIAnimation"; }
  void Awake() override;
  // Resets the flight counter.
  void Start() override;

  static inline engine::Ref<BaseUIAnimation> action;
  // Goal icons in flight (subsystem 3 counts them for the lose flow).
  int flyCount = 0;
  int propNum = 0;
  static inline int iparUI_winStar = 1;
  static inline int WinStarX = -564;
};
