#pragma once
// The pause panel (stack panel Pause) over the board: the level number ("Level " + N in every
// language), a music and a sound switch (scroll bars: 0 on, 1 off, each knob showing its on or
// off picture), and Resume, Reset and Quit (template Prefabs/UI/PausePanel). When it opens it
// drops a pending replay request and closes board input (GameLogic isTouch) until the board's
// next tick.
//
// Resume closes the panel and clears a pending pause of the return to the foreground
// ("houtaiPause"). Reset leaves for the map with a replay request of the level (the map then
// reopens its pre-level panel); Quit leaves for the map without one. Leaving takes no life and
// stores no result.

#include <memory>

#include "PausePanelBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Props;
class Scrollbar;
class Sprite;
}  // namespace engine

class PausePanel : public PausePanelBase {
 public:
  const char* typeName() const override { return "PausePanel"; }
  // Template properties: those of BasePanel and the knob sprites "settings_btn_Audio_on",
  // "settings_btn_Audio_off", "settings_btn_Sound_on", "settings_btn_Sound_off" (the pictures
  // of the same names under "UI/Level/" when absent).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void OnS_Muisc_Button2() override;
  void OnS_Sound_Button2() override;
  void OnResumeButton() override;
  void OnReset() override;
  void OnQuit() override;
  // Reset and Quit: the map, "houtaiPause" 0.
  void ReturnMap();

  static inline engine::Ref<PausePanel> panel;
  bool initFlag = false;
  std::shared_ptr<engine::Sprite> settings_btn_Audio_on, settings_btn_Audio_off,
      settings_btn_Sound_on, settings_btn_Sound_off;

 private:
  // The first image of a scroll bar's handle (the handle or one of its children).
  static engine::Image* Knob(engine::Scrollbar* bar);
  static void SetKnob(engine::Scrollbar* bar, const std::shared_ptr<engine::Sprite>& sprite);
  void SetText(engine::Text* label, const char* key);
};
