/*
 * Runs the settings screen: it shows the stored switches, flips them on a press and opens the
 * pages and links behind the other buttons. InitUI first completes the sprites and labels, then
 * intdata pushes the DataManager switches to the controllers and into the knobs. The music and
 * sound handlers read a switch from DataManager, tell the controller to change it and redraw with
 * ShowMusic or ShowSound. Controllers may be null and are checked before use. The static panel
 * reference lets the language choice refresh the labels from outside.
 */
#include "meta/SettingPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/services/System.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "level_panels/PanelTexts.h"
#include "meta/MetaPages.h"
#include "ui/UI.h"

namespace {

constexpr const char* kPushSetting = "DB_PushSetting";
constexpr const char* kGoogleId = "DB_GoogleID";

// A sprite given by the template wins; otherwise the picture is looked up by name, so
// "settings_btn_Audio_on" becomes "UI/Level/settings_btn_Audio_on".
std::shared_ptr<engine::Sprite> SpriteOr(std::shared_ptr<engine::Sprite> given, const char* name) {
  if (given) return given;
  return engine::Resources::TryLoadSprite(std::string("UI/Level/") + name);
}

void PlayButtonSound() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
}

void SetText(engine::Text* label, const char* key) {
  panel_texts::Set(label, key, "SettingPanel");
}

// A null sprite leaves the knob's present picture in place, which covers a picture that SpriteOr
// could not find.
void SetKnob(engine::Image* knob, const std::shared_ptr<engine::Sprite>& sprite) {
  if (knob && sprite) knob->SetSprite(sprite);
}

}  // namespace

void SettingPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  settings_btn_Audio_on = p.GetSprite("settings_btn_Audio_on");
  settings_btn_Audio_off = p.GetSprite("settings_btn_Audio_off");
  settings_btn_Sound_on = p.GetSprite("settings_btn_Sound_on");
  settings_btn_Sound_off = p.GetSprite("settings_btn_Sound_off");
}

void SettingPanel::InitUI() {
  panel = this;
  // The fallbacks have to be in place before intdata below, which draws the knobs from these four
  // fields.
  settings_btn_Audio_on = SpriteOr(settings_btn_Audio_on, "settings_btn_Audio_on");
  settings_btn_Audio_off = SpriteOr(settings_btn_Audio_off, "settings_btn_Audio_off");
  settings_btn_Sound_on = SpriteOr(settings_btn_Sound_on, "settings_btn_Sound_on");
  settings_btn_Sound_off = SpriteOr(settings_btn_Sound_off, "settings_btn_Sound_off");
  InitLanguageFont();
  StartRoutine(IESwitchFacebookConnBtn());
  intdata();

  DataManager& dm = DataManager::Instance();
  if (engine::Text* id = detail.UserIdText_Text.get()) {
    const std::string googleId = dm.GetDBKey(kGoogleId, "");
    id->SetText(googleId.empty() ? std::string() : "USER ID:" + googleId);
  }
  if (engine::Toggle* push = detail.PushToggle_Toggle.get()) {
    // A preference never stored reads 0 and leaves the toggle as the template has it; a stored 2
    // turns it off. Doing this silently and before the listener is added keeps the opening of the
    // panel from writing the key.
    if (dm.GetDBKey(kPushSetting, 0) == kPushNotWanted) push->SetIsOnWithoutNotify(false);
    push->onValueChanged.AddListener([self = engine::Ref<SettingPanel>(this)](bool on) {
      if (self) self->OnPushToggle(on);
    });
  }
  if (InitGame::isChina)
    if (engine::Transform* connect = transform()->Find("Panel_ft/bg_ft/Setting_Connect_Btn"))
      connect->gameObject()->SetActive(false);
}

// The two waits put the first call 2 s after InitUI starts the routine; later calls follow at 1 s
// intervals.
engine::Routine SettingPanel::IESwitchFacebookConnBtn() {
  co_await engine::Wait(1);
  for (;;) {
    co_await engine::Wait(1);
    SwitchFacebookConnBtn();
  }
}

void SettingPanel::InitLanguageFont() {
  // The connect label stands for its group: without it the four texts here are skipped, while the
  // labels after the block are still set.
  if (detail.Setting_Connect_Text) {
    SetText(detail.Setting_Set_Text.get(), "Setting_Set");
    SetText(detail.Setting_Connect_Text.get(), "Setting_Connect");
    SetText(detail.Setting_Music_Text.get(), "Setting_Music");
    SetText(detail.Setting_Sound_Text.get(), "Setting_Sound");
  }
  SetText(detail.SaveText_Text.get(), "Setting_SaveText");
  SetText(detail.LoadText_Text.get(), "Setting_LoadText");
  SetText(detail.PlayText_Text.get(), "Setting_PlayText");
  SetText(detail.SupportText_Text.get(), "Setting_SupportText");
  SetText(detail.LanguageText_Text.get(), "Setting_LanguageText");
  SetText(detail.PrpText_Text.get(), "Setting_PrpText");
  SetText(detail.TosText_Text.get(), "Setting_TosText");
  SetText(detail.pushText_Text.get(), "Setting_pushText");
  SetText(detail.LoginText_Text.get(), "Setting_LoginText");
}

void SettingPanel::ShowMusic(bool on) {
  if (engine::Scrollbar* bar = detail.Scrollbar_Music_ft_Scrollbar.get()) bar->SetValue(on ? 0 : 1);
  SetKnob(detail.S_Muisc_Button_Image_ft_Image.get(),
          on ? settings_btn_Audio_on : settings_btn_Audio_off);
}

void SettingPanel::ShowSound(bool on) {
  if (engine::Scrollbar* bar = detail.Scrollbar_Sound_ft_Scrollbar.get()) bar->SetValue(on ? 0 : 1);
  SetKnob(detail.S_Sound_Button_Image_ft_Image.get(),
          on ? settings_btn_Sound_on : settings_btn_Sound_off);
}

void SettingPanel::intdata() {
  DataManager& dm = DataManager::Instance();
  SoundController* sound = SoundController::Sound.get();
  // DataManager is the source here: the controller is brought to the switch, and the display is
  // drawn from the same switch afterwards.
  if (dm.SoundSwitch) {
    if (sound) sound->SoundON();
  } else if (sound) {
    sound->SoundOFF();
  }
  ShowSound(dm.SoundSwitch);
  MusicController* music = MusicController::Music.get();
  if (dm.MusicSwitch) {
    if (music) music->MusicON();
  } else if (music) {
    music->MusicOFF();
  }
  ShowMusic(dm.MusicSwitch);
}

void SettingPanel::OnS_Muisc_Button2() {
  MusicController* music = MusicController::Music.get();
  // The branch is chosen before the controller is called, because that call changes the stored
  // switch; hence the literal true or false for the display.
  if (DataManager::Instance().MusicSwitch) {
    if (music) music->MusicOFF();
    ShowMusic(false);
  } else {
    PlayButtonSound();
    if (music) music->MusicON();
    ShowMusic(true);
  }
}

void SettingPanel::OnS_Sound_Button2() {
  SoundController* sound = SoundController::Sound.get();
  if (DataManager::Instance().SoundSwitch) {
    if (sound) sound->SoundOFF();
    ShowSound(false);
  } else {
    PlayButtonSound();
    if (sound) sound->SoundON();
    ShowSound(true);
  }
}

void SettingPanel::OnPushToggle(bool isOn) {
  DataManager::Instance().SaveDBKey(kPushSetting, isOn ? kPushWanted : kPushNotWanted);
}

void SettingPanel::OnS_LanguageButton() {
  UI::Instance().OpenPanel(UIPanelType::SelectLanguage);
}

std::string SettingPanel::MyEscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // unsigned char keeps bytes above 127 positive; with a signed char c >> 4 would be negative and
  // index outside kHex.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '*';
    if (plain) {
      out += char(c);
    } else {
      // A blank would be "+" in form encoding; links take "%20".
      out += '%';
      // High half first, then low: the star in the mail's subject is three UTF-8 bytes, E2 98 85,
      // and gives "%E2%98%85".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string SettingPanel::SupportMailLink() {
  const std::string subject = MyEscapeURL("★Berrilune★ Support Mail");
  // The 32 dashes pass through unescaped and the line end becomes "%0D%0A", so the body starts
  // with a rule and the writer's text can go under it.
  const std::string body = MyEscapeURL(std::string(32, '-') + "\r\n");
  return std::string("mailto:") + kSupportMail + "?subject=" + subject + "&body=" + body;
}

void SettingPanel::SendEmail() {
  engine::System::OpenURL(SupportMailLink());
}

void SettingPanel::OnS_SupportButton() {
  SendEmail();
}

void SettingPanel::OnS_SaveButton() {
  // Set before the panel opens, so that the notice box can find its pattern when it starts.
  DataManager::Instance().NoticePattern = 1;
  UI::Instance().OpenPanel(UIPanelType::Notice);
}

void SettingPanel::OnS_LoadButton() {
  DataManager::Instance().NoticePattern = 2;
  UI::Instance().OpenPanel(UIPanelType::Notice);
}

void SettingPanel::OnS_PlayButton() {
  UI::Instance().OpenPanel(UIPanelType::Help);
}

void SettingPanel::OnS_Connect_Button() {
  meta_pages::ServiceAbsent();
}

void SettingPanel::OnS_PrpButton() {
  UI::Instance().OpenPanel(UIPanelType::PrivacyPolicy);
}

void SettingPanel::OnS_TosButton() {
  UI::Instance().OpenPanel(UIPanelType::TermsOfService);
}

void SettingPanel::Onlogin() {
  UI::Instance().OpenPanel(UIPanelType::Login);
}

void SettingPanel::OnFacebtn() {
  engine::System::OpenURL(kFacebookPage);
}

void SettingPanel::OntwitterBtn() {
  engine::System::OpenURL(kTwitterPage);
}
