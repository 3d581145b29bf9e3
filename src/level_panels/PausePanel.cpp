/*
 * Runs the pause dialog: set-up fills the texts and brings both switches in line with DataManager,
 * and the buttons then either flip a switch or leave the panel. SoundSwitch and MusicSwitch in
 * DataManager are the state that set-up and the switch handlers read; the bars and knob pictures
 * only follow them. The ways out share the replay request (bReplay, iReplay) and the "houtaiPause"
 * key. InitUI has to finish before the switches react, and a replay request has to be written
 * after it, since it clears bReplay.
 */
#include "level_panels/PausePanel.h"

#include <exception>
#include <string>

#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

namespace {

constexpr const char* kBackgroundPause = "houtaiPause";

// A sprite set by the template wins; the picture under "UI/Level/" is tried only for an empty one.
// The result may still be null, which SetKnob accepts.
std::shared_ptr<engine::Sprite> SpriteOr(std::shared_ptr<engine::Sprite> given, const char* name) {
  if (given) return given;
  return engine::Resources::TryLoadSprite(std::string("UI/Level/") + name);
}

void PlayButtonSound() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
}

}  // namespace

void PausePanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  settings_btn_Audio_on = p.GetSprite("settings_btn_Audio_on");
  settings_btn_Audio_off = p.GetSprite("settings_btn_Audio_off");
  settings_btn_Sound_on = p.GetSprite("settings_btn_Sound_on");
  settings_btn_Sound_off = p.GetSprite("settings_btn_Sound_off");
}

// The handle's own image is preferred and its children are searched only when it has none. Null
// comes back for a missing bar or a bar without a handle.
engine::Image* PausePanel::Knob(engine::Scrollbar* bar) {
  if (!bar || !bar->handleRect()) return nullptr;
  engine::GameObject* handle = bar->handleRect()->gameObject();
  if (engine::Image* image = handle->GetComponent<engine::Image>()) return image;
  return handle->GetComponentInChildren<engine::Image>(true);
}

void PausePanel::SetKnob(engine::Scrollbar* bar, const std::shared_ptr<engine::Sprite>& sprite) {
  // Without a sprite the knob keeps the picture it has, so a missing picture does not blank the
  // switch.
  if (engine::Image* knob = Knob(bar); knob && sprite) knob->SetSprite(sprite);
}

void PausePanel::SetText(engine::Text* label, const char* key) {
  panel_texts::Set(label, key, "PausePanel");
}

void PausePanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  dm.bReplay = false;
  settings_btn_Audio_on = SpriteOr(settings_btn_Audio_on, "settings_btn_Audio_on");
  settings_btn_Audio_off = SpriteOr(settings_btn_Audio_off, "settings_btn_Audio_off");
  settings_btn_Sound_on = SpriteOr(settings_btn_Sound_on, "settings_btn_Sound_on");
  settings_btn_Sound_off = SpriteOr(settings_btn_Sound_off, "settings_btn_Sound_off");

  SetText(detail.Game_Interface_Pause_Text.get(), "Game_Interface_Pause");
  if (engine::Text* level = detail.Game_Interface_Pause1_Text.get())
    level->SetText("Level " + std::to_string(LevelManager::Instance().iLevelIndex));
  SetText(detail.Fail_InterFace_Restart_Text.get(), "Fail_InterFace_Restart");
  SetText(detail.Setting_Music_Text.get(), "Setting_Music");
  SetText(detail.Setting_Sound_Text.get(), "Setting_Sound");
  SetText(detail.Game_Interface_Reset_Text.get(), "Game_Interface_Reset");
  SetText(detail.Game_Interface_Quit_Text.get(), "Game_Interface_Quit");
  SetText(detail.ExitUIRemark_Text.get(), "ExitUIRemark2");
  SetText(detail.Game_Interface_Resume_Text.get(), "text_Resume");

  if (GameLogic* logic = GameLogic::action) logic->isTouch = false;

  engine::Scrollbar* sound = detail.Scrollbar_Sound_ft_Scrollbar.get();
  // The on case leaves the bar's value as the template set it; only the off case moves it, to 1.
  if (dm.SoundSwitch) {
    SetKnob(sound, settings_btn_Sound_on);
  } else {
    // The controller is told to be off again here, so that what is heard agrees with the switch
    // shown.
    if (SoundController* s = SoundController::Sound.get()) s->SoundOFF();
    if (sound) sound->SetValue(1);
    SetKnob(sound, settings_btn_Sound_off);
  }
  engine::Scrollbar* music = detail.Scrollbar_Music_ft_Scrollbar.get();
  if (dm.MusicSwitch) {
    SetKnob(music, settings_btn_Audio_on);
  } else {
    if (MusicController* m = MusicController::Music.get()) m->MusicOFF();
    if (music) music->SetValue(1);
    SetKnob(music, settings_btn_Audio_off);
  }
  // Set last: until then both switch handlers return at once, so a call that reaches them while
  // the bars are being filled cannot flip a setting.
  initFlag = true;
}

void PausePanel::OnS_Muisc_Button2() {
  if (!initFlag) return;
  engine::Scrollbar* music = detail.Scrollbar_Music_ft_Scrollbar.get();
  MusicController* controller = MusicController::Music.get();
  // The switch in DataManager decides the direction, not the bar's position. With MusicSwitch true
  // a press turns the music off and moves the bar to 1; with it false the bar goes back to 0.
  if (DataManager::Instance().MusicSwitch) {
    if (music) music->SetValue(1);
    PlayButtonSound();
    if (controller) controller->MusicOFF();
    SetKnob(music, settings_btn_Audio_off);
  } else {
    if (music) music->SetValue(0);
    PlayButtonSound();
    if (controller) controller->MusicON();
    SetKnob(music, settings_btn_Audio_on);
  }
}

void PausePanel::OnS_Sound_Button2() {
  if (!initFlag) return;
  engine::Scrollbar* sound = detail.Scrollbar_Sound_ft_Scrollbar.get();
  SoundController* controller = SoundController::Sound.get();
  if (DataManager::Instance().SoundSwitch) {
    // Turning sound off plays no button sound, while the music switch plays it both ways.
    if (sound) sound->SetValue(1);
    if (controller) controller->SoundOFF();
    SetKnob(sound, settings_btn_Sound_off);
  } else {
    if (sound) sound->SetValue(0);
    PlayButtonSound();
    if (controller) controller->SoundON();
    SetKnob(sound, settings_btn_Sound_on);
  }
}

void PausePanel::OnResumeButton() {
  UI::Instance().ClosePanel(true, false);
  DataManager& dm = DataManager::Instance();
  // The key is written only when it holds 1, so an ordinary resume stores nothing.
  if (dm.GetDBKey(kBackgroundPause, 0) == 1) dm.SaveDBKey(kBackgroundPause, 0);
}

void PausePanel::OnReset() {
  DataManager& dm = DataManager::Instance();
  // The request is complete before ReturnMap asks for the scene change, so the map finds both the
  // flag and the level number.
  dm.bReplay = true;
  dm.iReplay = LevelManager::Instance().iLevelIndex;
  ReturnMap();
}

void PausePanel::OnQuit() {
  // No request needs clearing here: InitUI set bReplay to false when the panel opened.
  ReturnMap();
}

void PausePanel::ReturnMap() {
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
  DataManager::Instance().SaveDBKey(kBackgroundPause, 0);
}
