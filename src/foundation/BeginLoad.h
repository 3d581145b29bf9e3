#pragma once
// The first load bar of the start scene. On its first frame it starts the "Loading" dots and,
// 0.1 s later (after the start-up bookkeeping decided the first start), the background load of
// "GameScene" (the very first start: level 1) or "LevelScene" (the map), held back from
// activation. The bar shows 0 % while the load runs, then counts 1 % to 100 %, one percent at
// the end of each frame, and activates the loaded scene at 100 %.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BeginLoad : public engine::Component {
 public:
  const char* typeName() const override { return "BeginLoad"; }
  void Start() override;

  // Shows a percentage on the bar and its number.
  void SetLoadingPercentage(int percent);

  std::shared_ptr<engine::AsyncLoad> operation;
  int displayProgress = 0;
  int toProgress = 0;
  engine::Ref<engine::Image> loadingBar;  // filled horizontally
  engine::Ref<engine::Text> loadingNum;   // "<n>%"
  engine::Ref<engine::Text> loadingText;  // "Loading" with its dots
  bool isLoadingEnd = false;              // never set: the dots run until the scene goes

 private:
  engine::Routine Dots();
  engine::Routine FirstLoad();
};
