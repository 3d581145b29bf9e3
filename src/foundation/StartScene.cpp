/*
 * Builds the start scene in code: the camera, the title picture with its loading bar, the start-up
 * components and the long-lived objects. The bar comes first because BeginLoad is handed its fill,
 * number and label. Long-lived objects are created inactive, completed, and then activated, which
 * is when they wake and settle whether this copy stays. Since the builder runs again whenever the
 * scene loads, repeated copies are expected, and the rules in PersistentRules.h deal with them.
 */
#include "foundation/StartScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AdsManager.h"
#include "foundation/BeginLoad.h"
#include "foundation/DebugManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/FPSMeter.h"
#include "foundation/GameController.h"
#include "foundation/GameControllerStart.h"
#include "foundation/GamePush.h"
#include "foundation/InitGame.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/MusicController.h"
#include "foundation/PlaceholderScenes.h"
#include "foundation/SceneUi.h"
#include "foundation/SoundController.h"
#include "meta/GameActivity.h"
#include "shop/PayManager.h"
#include "ui/BaseUIAnimation.h"

namespace {

constexpr float kBarWidth = 520;
constexpr float kBarHeight = 48;
constexpr float kBarY = -400;

const engine::Color kInk = engine::Color::FromBytes(255, 255, 255);
const engine::Color kViolet = engine::Color::FromBytes(96, 48, 140);

// A root object for one component, built inactive so scene values are set before it wakes.
engine::GameObject* InactiveRoot(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  return go;
}

// Awake runs inside SetActive(true), before this returns. If an earlier copy already holds the
// field, the returned component may sit on an object marked for destruction, so do not keep the
// pointer beyond the frame.
template <typename T>
T* PersistentRoot(const char* name) {
  engine::GameObject* go = InactiveRoot(name);
  T* c = go->AddComponent<T>();
  go->SetActive(true);
  return c;
}

void BuildLoadingOverlay() {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("LoadingSceneUI");
  // Stays inactive until the image and both labels are assigned; otherwise LoadingSceneUI would
  // wake with those references empty.
  go->SetActive(false);
  // Sorts above the start canvas at 0 and below the debug panel at 20000, so the log stays
  // readable while the overlay shows.
  go->AddComponent<engine::Canvas>()->SetSortingOrder(10000);
  auto* ui = go->AddComponent<LoadingSceneUI>();
  ui->isForEver = true;
  engine::Image* img = scene_ui::MakeStretchedImage(LoadingSceneUI::kLoadingImg, go->transform(),
                                                    scene_ui::TrySprite("UI/Common/bg_gradient"));
  ui->explain_ImgObj = img->gameObject();
  engine::Text* heading = scene_ui::MakeText(LoadingSceneUI::kLoadingText, go->transform(),
                                             "Loading...", 44, {640, 80}, {0, -420}, kInk);
  ui->LOADINGTEXT = heading;
  // A child of the heading, so it moves with it: its centre lies 100 units below the heading's, at
  // -520 on the canvas.
  ui->LOADINGTEXT_X = scene_ui::MakeText("LOADINGTEXT_X", heading->transform(), "", 28, {640, 160},
                                         {0, -100}, kInk);
  go->SetActive(true);
}

void BuildDebugPanel() {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("DebugManager");
  go->SetActive(false);
  go->AddComponent<engine::Canvas>()->SetSortingOrder(20000);
  auto* debug = go->AddComponent<DebugManager>();
  engine::Image* bg =
      scene_ui::MakeStretchedImage("ShowDebugMsgBg", go->transform(), nullptr, 20, 200, 20, 200);
  // No sprite is given, so the colour alone makes the panel: black at 0.7 opacity.
  bg->SetColor(engine::Color{0, 0, 0, 0.7f});
  engine::RectTransform* msgRt = scene_ui::MakeNode("Msg", bg->transform());
  // These insets add to those of the background: the text starts 36 units from the sides of the
  // canvas and 216 from its top and bottom.
  msgRt->Stretch(16, 16, 16, 16);
  auto* msg = msgRt->gameObject()->AddComponent<engine::Text>();
  msg->SetFontSize(20);
  msg->SetColor(kInk);
  debug->ShowDebugMsgBg = bg->gameObject();
  debug->Msg = msg;
  if (DeveloperMode::On()) {
    // The frame-rate counter in the top-left corner, outside the log panel.
    engine::Text* fps =
        scene_ui::MakeText("FPSMeter", go->transform(), "", 22, {160, 40}, {-270, 610}, kInk);
    // Lets touches through to whatever lies under the label, which spans x -350 to -190 and y 590
    // to 630 on the 720 x 1280 canvas.
    fps->SetRaycastTarget(false);
    fps->gameObject()->AddComponent<FPSMeter>();
  }
  go->SetActive(true);
}

}  // namespace

void BuildStartScene() {
  // A static call, made ahead of the first label and before the GameControllerStart object further
  // down exists.
  GameControllerStart::LoadLanguageFonts();

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  // The picture: background, title, bar.
  engine::Canvas* canvas = scene_ui::MakeCanvas("StartCanvas", 0);
  engine::Transform* root = canvas->transform();
  scene_ui::MakeStretchedImage("bg", root, scene_ui::TrySprite("UI/Common/bg_gradient"));
  engine::Image* logo =
      scene_ui::MakeImage("logo", root, scene_ui::TrySprite("UI/Title/logo"), {680, 250}, {0, 260});
  logo->SetPreserveAspect(true);

  engine::RectTransform* bar = scene_ui::MakeNode("LoadingBar", root);
  bar->SetSizeDelta({kBarWidth, kBarHeight});
  bar->SetAnchoredPosition({0, kBarY});
  engine::Image* track =
      scene_ui::MakeStretchedImage("bar_bg", bar, scene_ui::TrySprite("UI/Common/bar_bg"));
  // Slicing needs the picture; without it the track is a plain coloured bar.
  if (track->sprite())
    track->SetType(engine::Image::Type::Sliced);
  else
    track->SetColor(engine::Color::FromBytes(90, 40, 100));
  // A filled image does not slice, so a narrow picture would have its ends pulled wide. Widen
  // first brings it to 520 pixels, the width of the bar. A missing picture passes through as null
  // and gets a plain colour below.
  engine::Image* fill = scene_ui::MakeStretchedImage(
      "bar_fill", bar, scene_ui::Widen(scene_ui::TrySprite("UI/Common/bar_fill"), int(kBarWidth)));
  if (!fill->sprite()) fill->SetColor(engine::Color::FromBytes(255, 205, 70));
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillOrigin(int(engine::Image::OriginHorizontal::Left));
  // Starts empty, in step with the "0%" label; an amount of 0.5 would show the left 260 of the 520
  // units.
  fill->SetFillAmount(0);
  engine::Text* num =
      scene_ui::MakeText("LoadingNum", bar, "0%", 28, {200, kBarHeight}, {0, 0}, kInk);
  num->SetFontStyle(engine::FontStyle::Bold);
  engine::Text* dots =
      scene_ui::MakeText("LoadingText", root, "Loading", 34, {400, 60}, {0, kBarY - 70}, kViolet);

  // The start-up components.
  engine::GameObject::Create("GameControllerStart")->AddComponent<GameControllerStart>();
  // Unlike the persistent objects, this one is active when the component is added, so the three
  // references below are still empty in anything BeginLoad does on waking.
  auto* begin = engine::GameObject::Create("BeginLoad")->AddComponent<BeginLoad>();
  begin->loadingBar = fill;
  begin->loadingNum = num;
  begin->loadingText = dots;

  // One copy of every persistent object.
  PersistentRoot<InitGame>("InitGame");
  // Each call wakes its component before the next object is made, so the order of these lines is
  // the order in which they wake.
  PersistentRoot<GameController>("GameController");
  // Wakes with neither clips nor a source, so it loads its named tracks and adds a source itself.
  PersistentRoot<MusicController>("MusicController");
  PersistentRoot<SoundController>("SoundController");
  PersistentRoot<BaseUIAnimation>("BaseUIAnimation");
  PersistentRoot<AdsManager>("AdsManager");
  PersistentRoot<GamePush>("GamePush");
  BuildDebugPanel();
  BuildLoadingOverlay();
  PersistentRoot<PayManager>("PayManager");
  PersistentRoot<GameActivity>("GameActivity");
}

void RegisterGameScenes() {
  RegisterPlaceholderScenes();
  // Stores the function only; the objects above are created when the start scene loads.
  engine::Scenes::Register(kStartSceneName, BuildStartScene);
}
