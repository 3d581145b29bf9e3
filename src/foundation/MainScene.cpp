/*
 * Runs the title scene from its construction to the load of the next scene. Build wires buttons
 * and labels into an inactive host and then activates it; Start either shows the test controls or
 * goes straight to PlayGame. PlayGame passes the tap lock once and hands over to LoadNext, while
 * Update repeats an attempt that the lock held back. Native messages arrive through receivers that
 * live from Awake to OnDestroy, and they open panels or change the time scale.
 */
#include "foundation/MainScene.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/services/NativeBridge.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/GameController.h"
#include "foundation/GameControllerStart.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/SceneUi.h"
#include "foundation/SoundController.h"
#include "ui/BaseUIAnimation.h"
#include "ui/PanelCanvas.h"
#include "ui/UI.h"

void MainScene::Awake() {
  action = this;
  // Both callbacks capture `this`, so OnDestroy has to unregister them before the object goes
  // away.
  engine::NativeBridge::RegisterReceiver(this, kSceneName, "iostoVessa",
                                         [this](const std::string& t) { iostoVessa(t); });
  engine::NativeBridge::RegisterReceiver(this, kSceneName, "OnHideVessa",
                                         [this](const std::string& t) { OnHideVessa(t); });
}

void MainScene::OnDestroy() {
  engine::NativeBridge::UnregisterReceivers(this);
  // The field is cleared only if it still refers to this title; another one that has set itself in
  // Awake keeps its place.
  if (action.get() == this) action.reset();
}

void MainScene::Start() {
  action = this;
  InitLanguageFont();
  if (DeveloperMode::On()) {
    // The test buttons need the title to stay: the start waits for its button.
    Showbtn();
    return;
  }
  if (StartBtn) StartBtn->SetActive(false);
  PlayGame();
}

// Sets the translated text and font of the labels that exist. Both share one try block, so an
// exception at the start label also skips the connect label, and the title carries on after
// logging it.
void MainScene::InitLanguageFont() {
  DataManager& dm = DataManager::Instance();
  auto colour = [&dm](size_t i) {
    return i < dm.LanguageColor.size() ? dm.LanguageColor[i] : engine::Color::white();
  };
  try {
    if (Common_Start_S)
      dm.SetLanguageFont(Common_Start_S, colour(0), colour(2), 0, "Common_Start", "Public");
    if (Setting_Connect_S)
      dm.SetLanguageFont(Setting_Connect_S, colour(0), colour(1), 0, "Setting_Connect", "Public");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  }
}

// `started` lets one press through: a second press during the animation wait returns at once, so
// LoadNext is started a single time. If bClick is false on the first frame, only pendingPlay is
// set, and Update calls again in the first frame that finds bClick true.
void MainScene::PlayGame() {
  if (started) return;
  if (!DataManager::bClick) {
    pendingPlay = true;  // tried again once the lock lifts (Update)
    return;
  }
  pendingPlay = false;
  started = true;
  if (BaseUIAnimation::action && StartBtn) BaseUIAnimation::action->ClickButton(StartBtn);
  StartRoutine(LoadNext());
}

engine::Routine MainScene::LoadNext() {
  co_await engine::Wait(DataManager::btnAnimationTime);
  DataManager& dm = DataManager::Instance();
  InitGame* init = InitGame::Action;
  GameController* gc = GameController::Instance;
  // A missing InitGame counts as a returning player and leads to the map. Only an existing one
  // with iDB_FirstLogin 0 takes the other branch, which sets the value to 1 so that a later pass
  // through here goes to the map.
  if (!init || init->iDB_FirstLogin != 0) {
    if (gc) gc->launchType = 2;
    // ChangeSceneType is set before the load although this path skips LoadingScene, because the
    // overlay's hide step chooses its music by it.
    dm.ChangeSceneType = EnumSceneType::LevelScene;
    engine::Scenes::Load("LevelScene");
  } else {
    if (gc) gc->launchType = 1;
    init->iDB_FirstLogin = 1;
    dm.ChangeSceneType = EnumSceneType::GameScene;
    engine::Scenes::Load("GameScene");
  }
}

void MainScene::Update() {
  if (pendingPlay && DataManager::bClick) PlayGame();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::F))
    UI::Instance().OpenPanel(UIPanelType::GameQuit);
}

void MainScene::OnApplicationPause(bool paused) {
  // Back from the background: a freeze left by a lost "shown" message lifts.
  if (!paused && engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
}

void MainScene::OpenSetting() {
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
  // The path table is checked first, so a panel without an entry leads to a log line instead of an
  // open request.
  if (UI::Instance().panelPathDict.count(UIPanelType::Setting))
    UI::Instance().OpenPanel(UIPanelType::Setting);
  else
    engine::Log::Info("title: the settings panel is not in this build yet");
}

void MainScene::Showbtn() {
  if (!StartBtn) return;
  StartBtn->SetActive(true);
  if (BaseUIAnimation::action) BaseUIAnimation::action->CreateButton(StartBtn, true);
}

// The comparison is exact: "1" selects BuyGold, while " 1" or an empty text selects Setting. At
// most 64 characters of the message reach the log.
void MainScene::iostoVessa(const std::string& text) {
  engine::Log::Info("ios param :" + text.substr(0, 64));
  const UIPanelType type = text == "1" ? UIPanelType::BuyGold : UIPanelType::Setting;
  if (UI::Instance().panelPathDict.count(type))
    UI::Instance().OpenPanel(type);
  else
    engine::Log::Info(std::string("title: the panel ") + Name(type) + " is not in this build yet");
}

// Builds a lower-case copy without blanks, then compares its length with that of the trimmed text.
// " TRUE\n" gives "true" and 4 against 4, so the result is 1; "tr ue" also gives "true", but 4
// against 5 returns -1.
int MainScene::ParseShown(const std::string& text) {
  std::string t;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      t += char(std::tolower(static_cast<unsigned char>(c)));
  // Blanks inside the word do not make a word.
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  // The npos test must come first: for an empty or blank text, substr would throw on that
  // position.
  if (first == std::string::npos || text.substr(first, last - first + 1).size() != t.size())
    return -1;
  if (t == "true") return 1;
  if (t == "false") return 0;
  return -1;
}

void MainScene::OnHideVessa(const std::string& text) {
  const int shown = ParseShown(text);
  if (shown < 0) {
    engine::Log::Warning("title: OnHideVessa ignores a text that is not true or false");
    return;
  }
  // Resuming sets the scale to 1 whatever it was before the freeze.
  engine::Time::SetTimeScale(shown ? 1.0f : 0.0f);
}

// LanguageTp is set before the table and font are loaded, and both are done before the scene
// change. The level is not touched, so the game scene gets whatever iSelectNowLv already holds.
void MainScene::PlayInLanguage(LanguageType type) {
  if (!DeveloperMode::On()) return;
  DataManager::LanguageTp = type;
  DataManager::Instance().LoadLanguage(GameControllerStart::FontFor(int(type)));
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

void MainScene::PlayLevel(int level) {
  if (!DeveloperMode::On()) return;
  // The level has to be stored before ChangeScene, as the call itself carries only the scene kind.
  DataManager::iSelectNowLv = level;
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

void MainScene::PlayLevelEditor() {
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelEditor);
}

void MainScene::ClearPush() {
  if (!DeveloperMode::On()) return;
  // Build creates the question only in developer mode, hence the null check.
  if (ConfirmClear) ConfirmClear->SetActive(true);
}

void MainScene::ClearPushConfirmed() {
  // The question closes before the mode check, so it goes away even when nothing is deleted.
  if (ConfirmClear) ConfirmClear->SetActive(false);
  if (!DeveloperMode::On()) return;
  engine::Prefs::DeleteAll();
  engine::Log::Info("title: every stored key was deleted");
}

// ---- the logo ---------------------------------------------------------------------------------

void LoginAni::Start() {
  if (scene != 0) return;
  // The logo is scaled to nothing at once, so it does not appear at full size during the 0.3 s
  // wait. Grow then brings it to 1 within 0.5 s, and the OutBack ease carries it slightly past 1
  // before it settles.
  transform()->SetLocalScale({0, 0, 1});
  StartRoutine(Grow());
}

engine::Routine LoginAni::Grow() {
  co_await engine::Wait(0.3);
  engine::tween::DoScale(transform(), 1.0f, 0.5f)
      ->SetEase(engine::Ease::OutBack)
      ->SetTarget(gameObject());
}

// ---- the scene --------------------------------------------------------------------------------

namespace {

// Makes a button from an image, a centred label and a click handler given as a MainScene member.
// Without the sprite the image gets a plain green colour, so the button stays visible. The font
// size follows the height: 120 gives int(45.6), so 45.
engine::GameObject* TitleButton(const std::string& name, engine::Transform* parent,
                                const std::string& label, engine::Vector2 size, engine::Vector2 pos,
                                MainScene* title, void (MainScene::*handler)(),
                                engine::Text** labelOut = nullptr) {
  engine::Image* img =
      scene_ui::MakeImage(name, parent, scene_ui::TrySprite("UI/Common/btn_green"), size, pos);
  if (img->sprite())
    img->SetType(engine::Image::Type::Sliced);
  else
    img->SetColor(engine::Color::FromBytes(80, 190, 90));
  auto* b = img->gameObject()->AddComponent<engine::Button>();
  engine::Text* t = scene_ui::MakeText("label", img->transform(), label, int(size.y * 0.38f),
                                       {size.x - 20, size.y - 10}, {0, 3}, engine::Color::white());
  t->SetFontStyle(engine::FontStyle::Bold);
  // The label lies on top of the image, so it must not catch the taps meant for the button.
  t->SetRaycastTarget(false);
  if (labelOut) *labelOut = t;
  // The listener holds a Ref rather than a raw pointer, so a click after the title is gone does
  // nothing.
  b->onClick.AddListener([ref = engine::Ref<MainScene>(title), handler] {
    if (ref) (ref.get()->*handler)();
  });
  return img->gameObject();
}

}  // namespace

void MainScene::Build() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  engine::Canvas* canvas = scene_ui::MakeCanvas(PanelCanvas::kCanvasName, 0);
  engine::Transform* root = canvas->transform();
  scene_ui::MakeStretchedImage("bg", root, scene_ui::TrySprite("UI/Title/title_bg"))
      ->SetRaycastTarget(false);
  engine::GameObject* host = engine::GameObject::Create("MainScene");
  // The host is inactive while its fields are filled; otherwise Awake and Start could run before
  // StartBtn and the labels are set.
  host->SetActive(false);
  auto* title = host->AddComponent<MainScene>();

  engine::Image* logo =
      scene_ui::MakeImage("logo", root, scene_ui::TrySprite("UI/Title/logo"), {560, 300}, {0, 300});
  logo->SetPreserveAspect(true);
  logo->gameObject()->AddComponent<LoginAni>();

  engine::Text* startLabel = nullptr;
  title->StartBtn = TitleButton("StartBtn", root, "Play", {340, 120}, {0, -180}, title,
                                &MainScene::PlayGame, &startLabel);
  title->Common_Start_S = startLabel;
  title->SettingBtn = TitleButton("SettingBtn", root, "Setting", {200, 80}, {-120, -330}, title,
                                  &MainScene::OpenSetting);
  TitleButton("LevelEditorBtn", root, "Editor", {200, 80}, {120, -330}, title,
              &MainScene::PlayLevelEditor);

  if (DeveloperMode::On()) {
    engine::RectTransform* dev = scene_ui::MakeNode("DevButtons", root);
    dev->SetSizeDelta({720, 300});
    dev->SetAnchoredPosition({0, -500});
    title->DevButtons = dev->gameObject();
    struct Entry {
      const char* name;
      const char* label;
      void (MainScene::*handler)();
    };
    static const Entry kDev[] = {
        {"PlayEngLishGame", "EN", &MainScene::PlayEngLishGame},
        {"PlayFantiGame", "TW", &MainScene::PlayFantiGame},
        {"PlayJapaneseGame", "JA", &MainScene::PlayJapaneseGame},
        {"PlayKoreanGame", "KO", &MainScene::PlayKoreanGame},
        {"PlayGame25", "25", &MainScene::PlayGame25},
        {"PlayGamewolf26", "26", &MainScene::PlayGamewolf26},
        {"ClearPush", "Wipe", &MainScene::ClearPush},
    };
    // The bound 7 must match the entries of kDev. Centres run from -300 for the first to 300 for
    // the last in steps of 100, which leaves gaps of 8 between buttons 92 wide.
    for (int i = 0; i < 7; ++i)
      TitleButton(kDev[i].name, dev, kDev[i].label, {92, 64}, {-300.0f + 100 * i, 40}, title,
                  kDev[i].handler);
    engine::Image* confirm = scene_ui::MakeImage(
        "ConfirmClear", root, scene_ui::TrySprite("UI/Common/panel_bg"), {560, 320}, {0, 0});
    if (confirm->sprite()) confirm->SetType(engine::Image::Type::Sliced);
    scene_ui::MakeText("question", confirm->transform(), "Delete every stored key?", 36, {500, 120},
                       {0, 60}, engine::Color::FromBytes(96, 48, 140));
    TitleButton("Yes", confirm->transform(), "Delete", {200, 90}, {-120, -80}, title,
                &MainScene::ClearPushConfirmed);
    // TitleButton requires a member handler, so ClearPush is passed only as a filler and is
    // removed again below.
    engine::GameObject* no = TitleButton("No", confirm->transform(), "Keep", {200, 90}, {120, -80},
                                         title, &MainScene::ClearPush);
    // "Keep" only closes the question.
    no->GetComponent<engine::Button>()->onClick.RemoveAllListeners();
    no->GetComponent<engine::Button>()->onClick.AddListener(
        [c = engine::Ref<engine::GameObject>(confirm->gameObject())] {
          if (c) c->SetActive(false);
        });
    title->ConfirmClear = confirm->gameObject();
    // The question starts hidden and appears when ClearPush activates it.
    confirm->gameObject()->SetActive(false);
  }
  PanelCanvas::AddMask(root);
  host->SetActive(true);
}

void MainScene::Register() {
  engine::Scenes::Register(kSceneName, &MainScene::Build);
}
