#pragma once
// The video-for-a-life prompt (stack panel GoogleVideo): one life for a rewarded video. The
// button shows a rewarded video when one is ready; when the video that this prompt started
// completes, PayManager::VideoCallBack("google") grants the life on the map and closes the
// prompt. Closing sets DataManager bBuyLivesUI, so that the next request for this prompt opens
// the lives shop instead.

#include <cstdint>

#include "GoogleVideoPanelBase.h"
#include "engine/core/Ref.h"

class GoogleVideoPanel : public GoogleVideoPanelBase {
 public:
  const char* typeName() const override { return "GoogleVideoPanel"; }

  void InitUI() override;
  void OnRetryt_Button() override;
  // In place of the generated close: bBuyLivesUI, then the panel closes.
  void OnS_CloseButton() override;
  void OnEnable() override;
  void OnDisable() override;

  // 1 while a video started from this prompt is awaited.
  int indexads = 0;
  static inline engine::Ref<GoogleVideoPanel> panel;

 private:
  uint64_t adListener_ = 0;
  uint64_t failListener_ = 0;
};
