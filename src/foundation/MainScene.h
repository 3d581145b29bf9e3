#pragma once
// The title scene ("MainScene"): reached from the map's exit panel (and the gift-code box's
// restart). It does not wait for the player: on its first frame it presses its start button
// and 0.2 s later loads the map (or level 1 on the very first start) directly, without the
// loading scene. While it is up the back key (Escape, or F anywhere) opens the quit
// confirmation.
//
// Arriving while taps are locked (DataManager bClick false) does not leave it stuck: the start
// is tried again as soon as the lock lifts. In developer mode (DeveloperMode) the title stays
// up with its start button and test buttons (languages, levels 25 and 26, the store wipe behind
// a confirmation); the level-editor button is there in every mode.
//
// Native messages (object "MainScene"): "iostoVessa" with "1" opens the gold shop and with any
// other text the settings; "OnHideVessa" with "true" or "false" (exactly, case-insensitive,
// surrounding blanks ignored) resumes or freezes the game's time scale; other texts are
// ignored. A freeze also lifts when the game returns from the background.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MainScene : public engine::Component {
 public:
  static constexpr const char* kSceneName = "MainScene";

  const char* typeName() const override { return "MainScene"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void InitLanguageFont();
  // The start: press animation, then after btnAnimationTime the map (or level 1 on the first
  // start). Waits for the tap lock to lift when taps are locked.
  void PlayGame();
  void OpenSetting();
  void Showbtn();
  // Native messages; see above.
  void iostoVessa(const std::string& text);
  void OnHideVessa(const std::string& text);
  // "true" / "false" in any case with blanks around; nullopt-like -1 for anything else.
  static int ParseShown(const std::string& text);

  // Test buttons (developer mode only, but the editor's).
  void PlayEngLishGame() { PlayInLanguage(LanguageType::English); }
  void PlayFantiGame() { PlayInLanguage(LanguageType::Traditional_Chinese); }
  void PlayJapaneseGame() { PlayInLanguage(LanguageType::Japanese); }
  void PlayKoreanGame() { PlayInLanguage(LanguageType::Korean); }
  void PlayGame25() { PlayLevel(25); }
  void PlayGamewolf26() { PlayLevel(26); }
  void PlayLevelEditor();
  // Asks first; the wipe itself is ClearPushConfirmed.
  void ClearPush();
  void ClearPushConfirmed();

  static inline engine::Ref<MainScene> action;
  engine::Ref<engine::GameObject> StartBtn, SettingBtn, ConfirmClear, DevButtons;
  engine::Ref<engine::Text> Common_Start_S, Setting_Connect_S;
  // A start is waiting for the tap lock to lift.
  bool pendingPlay = false;
  // The start has been pressed (its load follows).
  bool started = false;

  static void Build();
  static void Register();

 private:
  engine::Routine LoadNext();
  void PlayInLanguage(LanguageType type);
  void PlayLevel(int level);
};

// The logo's build-up: with `scene` 0 the logo grows in 0.3 s after the start, otherwise it
// shows at once.
class LoginAni : public engine::Component {
 public:
  const char* typeName() const override { return "LoginAni"; }
  void Start() override;
  int scene = 0;

 private:
  engine::Routine Grow();
};
