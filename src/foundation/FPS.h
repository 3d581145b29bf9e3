#pragma once
// The developers' frame-rate counters, shown only in developer mode (the start scene puts an
// FPSMeter in the corner of the debug panel's canvas).
//
// FPS: every 0.5 s of game time the text on its object becomes "FPS - " and the mean of
// time scale / frame time over the frames since, with two decimals. Without a text on its
// object it logs a notice and switches itself off.
// FPSMeter: every 0.5 s of unscaled time the text on its object becomes the frames counted
// since, divided by the time passed, to the nearest integer, followed by " fps".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPS : public engine::Component {
 public:
  const char* typeName() const override { return "FPS"; }
  void Start() override;
  void Update() override;

  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;

 private:
  engine::Ref<engine::Text> text_;
};
