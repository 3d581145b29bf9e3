#pragma once
// The persistent holder of the sprite tables and the two overlays (toast, pay wait screen), and
// the launch marker of the start-up road. One survivor for the run (rule A).
//
// Stand-in: the picture lists, the templates, ShowToast and ShowPayLoading are completed by the
// sprite-table issue; until then the overlays show nothing.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameController : public engine::Component {
 public:
  const char* typeName() const override { return "GameController"; }
  void Awake() override;

  // The toast overlay with a message (stand-in: nothing shown yet).
  void ShowToast(std::string_view text);
  // The pay wait overlay (stand-in: nothing shown yet).
  void ShowPayLoading();

  static inline engine::Ref<GameController> Instance;
  // How this run left the start scene: 1 into level 1 (first launch), 2 to the map; the map
  // turns 2 into 3 and the exit panel 1 into 3.
  int launchType = 0;
};
