#pragma once
// The rate-us panel (stack panel RateUs 29), queued by the map's arrival after a newly passed
// level 20 or multiple of 40 (MapController::ArrivalQueue). The rate button opens the game's
// store page once per opening (storing "DB_Google_Score" = 1) and closes the panel on every
// press; the close button closes it. A panel opened above it and closed again takes it away
// with it, without its exit slide, so the next queued panel follows.

#include "RateUsPanelBase.h"
#include "engine/core/Ref.h"

class RateUsPanel : public RateUsPanelBase {
 public:
  const char* typeName() const override { return "RateUsPanel"; }
  void InitUI() override;
  void OnRetrytButton() override;
  void OnResumeBase() override;

  static constexpr const char* kStorePage = "https://fruvelle.example/store";

  static inline engine::Ref<RateUsPanel> panel;
  bool b = true;  // the store page has not been opened from this panel yet
};
