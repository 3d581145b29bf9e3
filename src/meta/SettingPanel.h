#pragma once
// The settings (stack panel Setting), opened by the map's and the title scene's settings
// buttons and by the native message `iostoVessa` with any text other than "1".
//
// Music and sound switches (scroll bars used as two-state switches: 0 shows "on", 1 "off"; the
// controllers store "MusicSwitch" / "SoundSwitch", 1 off, 0 on), the notification preference
// ("DB_PushSetting": 3 wanted, 2 not), the store-account id and the language choice.
// Switching music or sound on plays "button" first; switching off plays nothing.
//
// The support button opens a mail link to the support address; the two social buttons open
// the publisher's pages. Save and load open the notice box (patterns 1 and 2), and the other
// buttons open the how-to-play pages, the privacy policy, the terms of service and the
// games-service page. The connect button (hidden in the China edition) has no social network
// to connect to in this build: it shows the toast "Meta_ServiceAbsent".

#include <memory>
#include <string>
#include <string_view>

#include "SettingPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Props;
class Scrollbar;
class Sprite;
}  // namespace engine

class SettingPanel : public SettingPanelBase {
 public:
  const char* typeName() const override { return "SettingPanel"; }
  // Template properties: those of BasePanel and the knob sprites "settings_btn_Audio_on",
  // "settings_btn_Audio_off", "settings_btn_Sound_on", "settings_btn_Sound_off" (the pictures
  // of the same names under "UI/Level/" when absent).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void OnS_Muisc_Button2() override;
  void OnS_Sound_Button2() override;
  void OnS_LanguageButton() override;
  void OnS_SupportButton() override;
  void OnS_SaveButton() override;
  void OnS_LoadButton() override;
  void OnS_PlayButton() override;
  void OnS_Connect_Button() override;
  void OnS_PrpButton() override;
  void OnS_TosButton() override;
  void Onlogin() override;
  void OnFacebtn() override;
  void OntwitterBtn() override;

  // Sets the panel's labels from the language table (also run when the language choice closes).
  void InitLanguageFont();
  // Shows and applies the stored music and sound switches.
  void intdata();
  // Stores the notification preference: "DB_PushSetting" 3 when on, 2 when off.
  void OnPushToggle(bool isOn);

  // Opens the support mail (SupportMailLink) with the system's link opener.
  void SendEmail();
  static std::string SupportMailLink();
  // Percent-escapes a text for a link: every byte but letters, digits and "-_.*" as %XX, a
  // blank as "%20" (never "+").
  static std::string MyEscapeURL(std::string_view text);

  static constexpr const char* kSupportMail = "support@fruvelle.example";
  static constexpr const char* kFacebookPage = "https://fruvelle.example/social/facebook";
  static constexpr const char* kTwitterPage = "https://fruvelle.example/social/twitter";
  static constexpr int kPushWanted = 3;
  static constexpr int kPushNotWanted = 2;

  static inline engine::Ref<SettingPanel> panel;
  std::shared_ptr<engine::Sprite> settings_btn_Audio_on, settings_btn_Audio_off,
      settings_btn_Sound_on, settings_btn_Sound_off;

 private:
  // Every second, SwitchFacebookConnBtn (a hook for the connect button's look; nothing here).
  engine::Routine IESwitchFacebookConnBtn();
  void SwitchFacebookConnBtn() {}
  void ShowMusic(bool on);
  void ShowSound(bool on);
};
