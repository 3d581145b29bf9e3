// The map scene as the scene builder makes it: the page scroll with its six page objects, the
// level button and marker templates, the covers, the HUD and the controller.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/SceneUi.h"
#include "map/LevelSceneUI.h"
#include "map/MapBtn.h"
#include "map/MapCell.h"
#include "map/MapController.h"
#include "map/MapRules.h"
#include "map/ScrollLoopController.h"
#include "ui/PanelCanvas.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kInk = Color::FromBytes(74, 30, 96);
const Color kWhite = Color::white();

// Both anchors sit on one point, so `size` is the node's real size and `pos` is the distance from
// that parent point to the node's pivot. With anchor {1, 0}, for instance, a negative x moves the
// node inward from the right edge.
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                    Vector2 size, Vector2 pos) {
  RectTransform* rt = scene_ui::MakeNode(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// The anchors span the whole parent and the size delta is zero, so the node follows the parent's
// size. The bottom-left pivot gives the content layers the same origin as the content itself.
RectTransform* Stretch(const std::string& name, Transform* parent) {
  RectTransform* rt = scene_ui::MakeNode(name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

// The fallback colour is used only when the sprite can't be found, so the layout stays visible
// without its art. With a sprite present the colour is ignored, its alpha included: the 0.4 alpha
// of the marker ring does not dim a loaded picture.
engine::Image* Picture(const std::string& name, Transform* parent, const char* sprite, Vector2 size,
                       Vector2 pos, Color fallback = Color::FromBytes(255, 255, 255)) {
  engine::Image* img = scene_ui::MakeImage(name, parent, scene_ui::TrySprite(sprite), size, pos);
  if (!img->sprite()) img->SetColor(fallback);
  return img;
}

// Labels don't take raycasts, so a tap on the text reaches the button under it. The outline is
// drawn in kInk; a caller that also wants kInk for the text should switch the outline off, or the
// letters run together with it.
engine::Text* Label(const std::string& name, Transform* parent, std::string text, int size,
                    Vector2 box, Vector2 pos, Color color = kWhite, bool outline = true) {
  engine::Text* t = scene_ui::MakeText(name, parent, std::move(text), size, box, pos, color);
  t->SetFontStyle(engine::FontStyle::Bold);
  t->SetRaycastTarget(false);
  if (outline) {
    auto* o = t->gameObject()->AddComponent<engine::Outline>();
    o->SetEffectColor(kInk);
    o->SetEffectDistance({2, -2});
  }
  return t;
}

// One level button: picture, number, three star holders with their stars.
MapBtn* MakeLevelButton(Transform* parent) {
  engine::Image* img = Picture("0", parent, "Img/MapBtn/locked_1", {108, 108}, {0, 0},
                               Color::FromBytes(120, 180, 250));
  RectTransform* rt = static_cast<RectTransform*>(img->transform());
  // Anchoring to the bottom centre makes the button's y count upward from the parent's lower edge,
  // the direction in which levels and pages climb.
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  auto* b = img->gameObject()->AddComponent<MapBtn>();
  auto* button = img->gameObject()->AddComponent<engine::Button>();
  // The listener holds a Ref and tests it before the call, so a click that arrives after the
  // MapBtn is gone does nothing.
  button->onClick.AddListener([ref = engine::Ref<MapBtn>(b)] {
    if (ref) ref->SelectLevel();
  });
  b->levelText = Label("levelText", rt, "", 40, {108, 60}, {0, -2});
  static const Vector2 kHolder[3] = {{-36, 50}, {0, 62}, {36, 50}};
  for (int k = 0; k < 3; ++k) {
    engine::Image* holder = Picture("star_holder" + std::to_string(k), rt, "UI/Hud/star_slot",
                                    {38, 38}, kHolder[k], Color::FromBytes(90, 60, 120));
    holder->SetRaycastTarget(false);
    engine::Image* star =
        Picture("star" + std::to_string(k), holder->transform(), "UI/Hud/star_lit", {38, 38},
                {0, 0}, Color::FromBytes(255, 210, 60));
    star->SetRaycastTarget(false);
    // starLv keeps the lit stars in entries 0 to 2 and their holders in 3 to 5, so k = 1 fills
    // entries 1 and 4. Each star is a child of its holder: hiding a holder hides its star too.
    b->starLv[size_t(k)] = star->gameObject();
    b->starLv[size_t(k + 3)] = holder->gameObject();
  }
  // Called after the loop, when all six starLv entries are set; the button starts with no stars
  // earned.
  b->SetStarLv(0);
  return b;
}

// The container has the same size, bottom-left anchor and bottom-centre pivot as the page from
// MakePage. The same anchored position therefore lines the two up, even though Build puts them
// under different layers. Change one and the other must follow, or the buttons slide off their
// page.
GameObject* MakeButtonContainer(Transform* parent) {
  RectTransform* rt = Node("MapBtnPar", parent, {0, 0}, {0.5f, 0},
                           {map_rules::kPageWidth, map_rules::kPageHeight}, {0, 0});
  return rt->gameObject();
}

// The glowing ring of the current level, breathing.
GameObject* MakeMarker(Transform* parent) {
  engine::Image* ring =
      Picture("marker", parent, "UI/Map/select_ring", {150, 150}, {0, 15}, Color{1, 1, 1, 0.4f});
  ring->SetRaycastTarget(false);
  // Siblings draw in order, so moving the ring to the front of the list puts it beneath the
  // parent's other children, such as the level number and the stars.
  ring->transform()->SetAsFirstSibling();
  // One breath takes 1.2 s: 0.6 s up to scale 1.12 and 0.6 s back, repeated without end.
  engine::tween::DoScale(ring->transform(), 1.12f, 0.6f)
      ->SetLoops(-1, engine::LoopType::Yoyo)
      ->SetEase(engine::Ease::InOutSine)
      ->SetTarget(ring->gameObject());
  return ring->gameObject();
}

// The unlock burst: grows and fades, then goes.
GameObject* MakeUnlock(Transform* parent) {
  engine::Image* burst =
      Picture("unlock", parent, "UI/Hud/star_burst", {120, 120}, {0, 15}, Color{1, 1, 0.6f, 0.8f});
  burst->SetRaycastTarget(false);
  engine::tween::DoScale(burst->transform(), 2.4f, 0.8f)->SetTarget(burst->gameObject());
  engine::tween::DoFade(burst, 0, 0.8f);
  // The delay must stay longer than the 0.8 s tweens; a shorter one would remove the burst while
  // it is still growing and fading.
  engine::Destroy(burst->gameObject(), 1.0f);
  return burst->gameObject();
}

// A smaller and quicker burst than MakeUnlock's. It has no timed Destroy, so after 0.5 s the
// object is invisible but still there, and its removal is up to whoever created it.
GameObject* MakeStarBurst(Transform* parent) {
  engine::Image* burst = Picture("LeveStarAni", parent, "UI/Hud/star_burst", {60, 60}, {0, 0},
                                 Color{1, 1, 0.6f, 0.8f});
  burst->SetRaycastTarget(false);
  engine::tween::DoScale(burst->transform(), 1.8f, 0.5f)->SetTarget(burst->gameObject());
  engine::tween::DoFade(burst, 0, 0.5f);
  return burst->gameObject();
}

// BuildHud hands this function to the HUD as a factory, so each call makes a new coin under the
// given parent. Raycasts are off so that coins passing over buttons don't catch taps meant for
// them.
GameObject* MakeCoin(Transform* parent) {
  engine::Image* c = Picture("coin", parent, "Img/ShowIcon/boosters_icon_6", {56, 56}, {0, 0},
                             Color::FromBytes(255, 200, 40));
  c->SetRaycastTarget(false);
  return c->gameObject();
}

GameObject* MakeHeart(Transform* parent) {
  engine::Image* h =
      Picture("heart", parent, "UI/Result/heart", {56, 52}, {0, 0}, Color::FromBytes(240, 70, 110));
  h->SetRaycastTarget(false);
  return h->gameObject();
}

// A round HUD button with an icon and a handler of the HUD.
GameObject* HudButton(const std::string& name, Transform* parent, const char* icon, Vector2 pos,
                      LevelSceneUI* hud, void (LevelSceneUI::*handler)(), float size = 104) {
  engine::Image* plate =
      Picture(name, parent, "UI/Map/btn_round", {size, size}, pos, Color::FromBytes(255, 170, 60));
  // The plate is the tap area and the icon, at 70% of its size, is only drawn on top. The listener
  // checks that the HUD still exists but not the handler, so callers must pass a real member
  // function.
  auto* b = plate->gameObject()->AddComponent<engine::Button>();
  engine::Image* ic = Picture("icon", plate->transform(), icon, {size * 0.7f, size * 0.7f}, {0, 2});
  ic->SetRaycastTarget(false);
  b->onClick.AddListener([ref = engine::Ref<LevelSceneUI>(hud), handler] {
    if (ref) (ref.get()->*handler)();
  });
  return plate->gameObject();
}

// The position counts from the parent's centre: {36, 36} on a 104-wide button, which reaches 52
// each way, lies near the top right corner. A tap on the dot falls through to the button.
GameObject* Dot(Transform* parent, Vector2 pos) {
  engine::Image* dot =
      Picture("hongdian", parent, "UI/Map/red_dot", {30, 30}, pos, Color::FromBytes(230, 40, 60));
  dot->SetRaycastTarget(false);
  return dot->gameObject();
}

// A counter plate: icon, value and an optional plus button.
engine::Text* Counter(const std::string& name, Transform* parent, const char* icon, Vector2 pos,
                      float width, GameObject** plus, LevelSceneUI* hud,
                      void (LevelSceneUI::*handler)()) {
  engine::Image* plate = Picture(name, parent, "UI/Map/counter_plate", {width, 60}, pos,
                                 Color{0.2f, 0.1f, 0.3f, 0.6f});
  plate->SetRaycastTarget(false);
  // The icon overlaps the plate's left end and the plus button its right end. For width 180 they
  // are centred at x = -80 and 82, and the value gets the 110 between. BuildHud looks this child
  // up as "icon", so the name must stay.
  engine::Image* ic = Picture("icon", plate->transform(), icon, {66, 66}, {-width / 2 + 10, 2});
  ic->SetRaycastTarget(false);
  engine::Text* value = Label("value", plate->transform(), "0", 32, {width - 70, 56}, {12, 0});
  // A null `plus` makes a display-only counter, and `handler` may then be null as well, as for the
  // star total. Otherwise the new button is written through the pointer.
  if (plus) {
    *plus = HudButton("plus", plate->transform(), "UI/Map/icon_plus", {width / 2 - 8, 0}, hud,
                      handler, 48);
  }
  return value;
}

// The China edition's counter and buttons (hidden by the HUD's set-up in the global edition).
void BuildChinaHud(LevelSceneUI* hud, RectTransform* hudRt, RectTransform* top) {
  GameObject* addGem = nullptr;
  hud->GoldChinaGBText = Counter("TopBtn2", top, "UI/China/icon_gem", {-20, -64}, 170, &addGem, hud,
                                 &LevelSceneUI::OpenBuyGoldUI);
  // Counter returns only its value text, so the plate is fetched by the name it was just given.
  hud->addChinaGB = top->Find("TopBtn2")->gameObject();
  // High enough that its last row clears the shop button below it on a 540 x 960 screen.
  RectTransform* china = Node("ParentChina", hudRt, {1, 1}, {0.5f, 1}, {120, 400}, {-72, -70});
  // This lookup needs "ParentLeft" to exist already, which is why BuildHud calls this function
  // after making the side groups.
  Transform* left = hudRt->Find("ParentLeft");
  // `field` is a pointer to the HUD member that receives the finished button. A button that has no
  // such member can't go in the table and is made separately below.
  struct Entry {
    const char* name;
    const char* icon;
    void (LevelSceneUI::*handler)();
    Ref<GameObject> LevelSceneUI::*field;
    Transform* parent;
    Vector2 pos;
  };
  // The two entries in the left group use the same places as SaleBtn (0, 190) and SignBtn (0, 60)
  // from BuildHud. Within each pair, one has to be hidden while the other shows, or they overlap.
  const Entry kEntries[] = {
      {"ChinaLB1Btn",
       "UI/China/icon_first_pack",
       &LevelSceneUI::ClickOpenSale1,
       &LevelSceneUI::ChinaLB1Btn,
       china,
       {0, -60}},
      {"H24Btn",
       "UI/China/icon_24h",
       &LevelSceneUI::OpenReward24,
       &LevelSceneUI::H24Btn,
       china,
       {0, -190}},
      {"dingshijiangliBtn",
       "UI/China/icon_timed_gift",
       &LevelSceneUI::OpenDingshijiangliChina,
       &LevelSceneUI::dingshijiangliBtn,
       china,
       {0, -320}},
      {"DaojuLibaoChina",
       "UI/China/icon_booster_pack",
       &LevelSceneUI::ClickOpenDaojuLibaoChina,
       &LevelSceneUI::DaojuLibaoChina,
       left,
       {0, 190}},
      {"SignChina",
       "UI/China/icon_sign",
       &LevelSceneUI::ClickOpenSignChina,
       &LevelSceneUI::SignChina,
       left,
       {0, 60}},
  };
  for (const Entry& e : kEntries)
    (hud->*e.field) = HudButton(e.name, e.parent, e.icon, e.pos, hud, e.handler, 96);
  // The label hangs on H24Btn, which the loop above has just filled in, so this line can't move
  // before it.
  hud->H24Text = Label("H24Text", hud->H24Btn->transform(), "", 22, {130, 30}, {0, -52});
  // These three form a second column beside the first: with 96-wide buttons, a shift of 118 leaves
  // a gap of 22. They share the first column's rows at -60, -190 and -320.
  HudButton("ChinaVipBtn", china, "UI/China/icon_vip", {-118, -60}, hud,
            &LevelSceneUI::OpenBuyChinaVip, 96);
  HudButton("Center", china, "UI/China/icon_booster_shop", {-118, -190}, hud,
            &LevelSceneUI::OpenBuyChinaDJUI, 96);
  HudButton("ChinaLBeibaoBtn", china, "UI/China/icon_backpack", {-118, -320}, hud,
            &LevelSceneUI::OpenBeiBaoChina, 96);
  hud->ParentChina = china->gameObject();
}

void BuildHud(Transform* root) {
  RectTransform* hudRt = Stretch("LevelSceneUI", root);
  GameObject* hudObj = hudRt->gameObject();
  // The HUD stays inactive while its fields are filled and is switched on in the last line, so
  // that LevelSceneUI doesn't start with empty references. New fields should be set before that
  // point.
  hudObj->SetActive(false);
  auto* hud = hudObj->AddComponent<LevelSceneUI>();

  // The top strip: lives, gold and the star total.
  RectTransform* top = Node("TopPanel", hudRt, {0.5f, 1}, {0.5f, 1}, {720, 120}, {0, -8});
  Picture("bg", top, "UI/Map/top_strip", {720, 110}, {0, 0}, Color{0.3f, 0.1f, 0.4f, 0.5f})
      ->SetRaycastTarget(false);
  hud->TopPanel = top->gameObject();
  GameObject* addStar = nullptr;
  GameObject* addGold = nullptr;
  hud->LoveText = Counter("TopBtn1", top, "UI/Result/heart", {-238, -4}, 180, &addStar, hud,
                          &LevelSceneUI::OpenBuyLivesUI);
  hud->addStar = addStar;
  Transform* lives = top->Find("TopBtn1");
  hud->LiveIcon = lives->Find("icon")->gameObject();
  // Anchored to the plate's bottom with its own pivot at the top, the timer hangs just below the
  // lives counter. Time0 and TimeFull fill the same box, so their texts would overlap if both
  // showed at once. LoveInfiniteTimeObj takes this place too.
  hud->LoveTimeObj =
      Node("LoveTimeObj", lives, {0.5f, 0}, {0.5f, 1}, {160, 36}, {0, 0})->gameObject();
  hud->Time0 = Label("Time0", hud->LoveTimeObj->transform(), "", 26, {160, 36}, {0, -18});
  hud->TimeFull = Label("TimeFull", hud->LoveTimeObj->transform(), "", 26, {160, 36}, {0, -18});
  hud->LoveInfiniteTimeObj =
      Node("LoveInfiniteTimeObj", lives, {0.5f, 0}, {0.5f, 1}, {160, 36}, {0, 0})->gameObject();
  // No field keeps this label, so it can be reached only through its parent, under the name
  // "Time".
  Label("Time", hud->LoveInfiniteTimeObj->transform(), "", 26, {160, 36}, {0, -18});
  hud->GoldGameParent = Counter("TopBtn3", top, "Img/ShowIcon/boosters_icon_6", {12, -4}, 190,
                                &addGold, hud, &LevelSceneUI::OpenBuyGoldUI);
  hud->addGold = addGold;
  hud->GoldIcon = top->Find("TopBtn3")->Find("icon")->gameObject();
  hud->BangStar =
      Counter("StarTotal", top, "UI/Hud/star_lit", {266, -4}, 150, nullptr, hud, nullptr);
  hud->staIcon = top->Find("StarTotal")->Find("icon")->gameObject();
  hud->ParentstaIcon = top->gameObject();

  // Left and right button groups.
  RectTransform* left = Node("ParentLeft", hudRt, {0, 0}, {0.5f, 0.5f}, {120, 400}, {72, 420});
  hud->ParentLeft = left->gameObject();
  GameObject* sign =
      HudButton("SignBtn", left, "UI/Map/icon_sign", {0, 60}, hud, &LevelSceneUI::OpenSignBtnUI);
  hud->SignHongdian = Dot(sign->transform(), {36, 36});
  hud->LotterUIBtn = HudButton("LotterUIBtn", left, "UI/Map/icon_lottery", {0, -70}, hud,
                               &LevelSceneUI::OpenLotteryUI);
  hud->LotterTimeText =
      Label("LotterTimeText", hud->LotterUIBtn->transform(), "", 24, {120, 34}, {0, -56});
  hud->LotterTimeText->gameObject()->SetActive(false);
  hud->LotterUIHongdian = Dot(hud->LotterUIBtn->transform(), {36, 36});
  HudButton("AwardCatalogueBtn", left, "UI/Meta/icon_catalogue", {0, -200}, hud,
            &LevelSceneUI::OpenAwardCatalogueUI);
  hud->SaleBtn = HudButton("SaleBtn", left, "UI/Meta/event_sale", {0, 190}, hud,
                           &LevelSceneUI::OpenSaleUI);
  hud->SaleTimeText = Label("SaleTimeText", hud->SaleBtn->transform(), "", 22, {150, 34}, {0, -56});

  RectTransform* right = Node("ParentRight", hudRt, {1, 0}, {0.5f, 0.5f}, {120, 400}, {-72, 420});
  hud->ParentRight = right->gameObject();
  HudButton("ShopBtn", right, "UI/Map/icon_shop", {0, 125}, hud, &LevelSceneUI::OpenShop);
  hud->ChallengeBtn = HudButton("ChallengeBtn", right, "UI/Map/icon_challenge", {0, 5}, hud,
                                &LevelSceneUI::OpenChallenge);
  hud->ChallengeBtn_ = Dot(hud->ChallengeBtn->transform(), {36, 36});
  // freebtn and freeBtn1 lie on the same spot and call the same handler; they are two looks of one
  // button, and one must be hidden while the other shows. The countdown text belongs to freeBtn1
  // and disappears with it.
  hud->freebtn =
      HudButton("freebtn", right, "UI/Map/icon_video", {0, -115}, hud, &LevelSceneUI::OpenAdFree);
  hud->freeBtn1 = HudButton("freeBtn1", right, "UI/Map/icon_video_wait", {0, -115}, hud,
                            &LevelSceneUI::OpenAdFree);
  hud->timetext = Label("timetext", hud->freeBtn1->transform(), "", 24, {120, 34}, {0, -56});

  // Go to my level.
  hud->SetMapTopBtn = HudButton("SetMapTopBtn", hudRt, "UI/Map/icon_target", {0, 0}, hud,
                                &LevelSceneUI::SETMAP, 96);
  {
    // HudButton has no anchor parameter, so the button is tied to the bottom right corner
    // afterwards. The position is set after the anchors because it is measured from them. SetBtn
    // gets the same treatment for the left corner.
    auto* rt = static_cast<RectTransform*>(hud->SetMapTopBtn->transform());
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetAnchoredPosition({-72, 130});
  }

  // The booster tip.
  engine::Image* tip = Picture("MapRewardTip1", hudRt, "UI/Common/panel_bg", {440, 200}, {0, 0},
                               Color{0.2f, 0.1f, 0.3f, 0.85f});
  // Sliced drawing keeps the panel's borders at their own width when the picture is stretched to
  // 440 x 200.
  tip->SetType(engine::Image::Type::Sliced);
  hud->MapRewardTip1 = tip->gameObject();
  hud->MapRewardTipImg =
      Picture("img", tip->transform(), "Img/ShowIcon/boosters_icon_1", {110, 110}, {-140, 0});
  // The text is in kInk, the outline's own colour, so the outline is turned off here.
  hud->MapRewardTipText = Label("text", tip->transform(), "", 26, {260, 160}, {60, 0}, kInk, false);
  tip->gameObject()->SetActive(false);

  // The menu: its dimming mask, the fold-out row and the button.
  engine::Image* mask = scene_ui::MakeStretchedImage("MaskBg", hudRt, nullptr);
  mask->SetColor(Color{0, 0, 0, 0.45f});
  hud->MaskBg = mask->gameObject();
  mask->gameObject()->SetActive(false);
  // With its pivot at the left middle, the row grows to the right from x = 136. That clears the
  // menu button, whose 104-wide plate is centred on 72 and ends at 124.
  RectTransform* extend = Node("ExtendObj", hudRt, {0, 0}, {0, 0.5f}, {540, 120}, {136, 110});
  // Children sit from the row's centre: the strip fills the row, the entries run from its left.
  Picture("bg", extend, "UI/Map/menu_strip", {540, 112}, {0, 0}, Color{0.3f, 0.1f, 0.4f, 0.8f})
      ->SetRaycastTarget(true);
  hud->ExtendObj = extend->gameObject();
  struct Entry {
    const char* name;
    const char* icon;
    void (LevelSceneUI::*handler)();
  };
  static const Entry kEntries[] = {
      {"Setting_Btn_01", "UI/Map/icon_cdkey", &LevelSceneUI::ClickOpenCdKeyUI},
      {"Setting_Btn_02", "UI/Map/icon_mail", &LevelSceneUI::OpenMessageUI},
      {"Setting_Btn_03", "UI/Map/icon_friend", &LevelSceneUI::OpenInvitesUI},
      {"Setting_Btn_04", "UI/Map/icon_setting", &LevelSceneUI::OpenSettingUI},
  };
  for (int i = 0; i < 4; ++i) {
    // Entries start 70 from the row's left edge and follow every 132; subtracting half the row's
    // width, 270, turns this into a distance from the centre. The four land at -200, -68, 64 and
    // 196, and with half a button, 46, the last ends at 242, inside the strip.
    GameObject* b = HudButton(kEntries[i].name, extend, kEntries[i].icon,
                              {70.0f + 132 * i - 270, 10}, hud, kEntries[i].handler, 92);
    // Button and caption share the table's index, so reordering kEntries moves both together, and
    // code that uses a fixed index would then get another entry.
    hud->Setting_Btn[size_t(i)] = b;
    hud->SetText[size_t(i)] = Label("SetText", b->transform(), "", 22, {130, 30}, {0, -50});
  }
  extend->gameObject()->SetActive(false);
  hud->SetBtn = HudButton("SetBtn", hudRt, "UI/Map/icon_menu", {0, 0}, hud, &LevelSceneUI::OpenBtn);
  {
    auto* rt = static_cast<RectTransform*>(hud->SetBtn->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({72, 110});
  }
  // Entry 0 is the "on" plate and entry 1 the normal one that HudButton also uses. Either can be
  // null when its picture is missing.
  hud->SetBtnSprite = {scene_ui::TrySprite("UI/Map/btn_round_on"),
                       scene_ui::TrySprite("UI/Map/btn_round")};
  BuildChinaHud(hud, hudRt, top);
  // These two are functions, not objects: nothing is made until the HUD calls them with a parent.
  hud->PayCreateGoldIcon = &MakeCoin;
  hud->LiveIcon1 = &MakeHeart;
  hudObj->SetActive(true);
}

// Builds one page without any buttons. It only leaves the factories for them in the cell, together
// with the image, so that the picture can be changed later; until then each page shows map1.
MapCell* MakePage(Transform* parent) {
  engine::Image* bg =
      Picture("MapCell", parent, "Img/map/map1", {map_rules::kPageWidth, map_rules::kPageHeight},
              {0, 0}, Color::FromBytes(120, 200, 120));
  auto* rt = static_cast<RectTransform*>(bg->transform());
  // The bottom-left anchor and bottom-centre pivot go with the list's cell offset of 360, half a
  // page width, which Build sets.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0});
  GameObject* go = bg->gameObject();
  auto* cell = go->AddComponent<MapCell>();
  cell->image = bg;
  engine::Image* cloud =
      scene_ui::MakeStretchedImage("LastCloud", rt, scene_ui::TrySprite("Img/map/cloud_cap"));
  // The cloud covers the whole page, so it must let taps and drags through to what lies below.
  cloud->SetRaycastTarget(false);
  cell->LastCloud = cloud->gameObject();
  cell->BtnObj = &MakeLevelButton;
  cell->MapBtnParObj = &MakeButtonContainer;
  return cell;
}

}  // namespace

// Builds the scene from back to front, since canvas children draw in the order they are made: the
// scroll, the refill covers, the HUD and then the panel mask. The controller comes last because it
// is given the list, the content, the avatar and the covers.
void MapController::Build() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(Color::FromBytes(92, 46, 120));

  engine::Canvas* canvas = scene_ui::MakeCanvas(PanelCanvas::kCanvasName, 0);
  Transform* root = canvas->transform();

  // The page scroll: the viewport is the whole screen; the content's origin is its bottom-left
  // corner, placed from the screen's centre (so x = -360 is the left edge).
  engine::Image* view = scene_ui::MakeStretchedImage("MapScroll", root, nullptr);
  // This colour shows wherever no page covers the view, for example when the elastic scroll is
  // pulled past an end.
  view->SetColor(Color::FromBytes(110, 190, 120));
  auto* sr = view->gameObject()->AddComponent<engine::ScrollRect>();
  sr->SetHorizontal(false);
  sr->SetVertical(true);
  sr->SetMovementType(engine::ScrollRect::MovementType::Elastic);
  // The content hangs from the view's centre by its bottom-left corner, and -640 is half a page
  // height. StartContentY counts from this same centre, so changing the anchor or the pivot would
  // shift the opening position.
  RectTransform* content = Node("MapScrollView", view->transform(), {0.5f, 0.5f}, {0, 0},
                                {map_rules::kPageWidth, map_rules::kPageHeight}, {-360, -640});
  sr->SetContent(content);
  // The three layers fill the content and share its origin, so one position means the same place
  // in each. Their order sets the drawing: pages lowest, then buttons, then the avatar's layer.
  RectTransform* pages = Stretch("Pages", content);
  RectTransform* buttons = Stretch("Buttons", content);
  RectTransform* topLayer = Stretch("Top", content);

  GameObject* listObj = GameObject::Create("ScrollLoop");
  auto* list = listObj->AddComponent<ScrollLoopController>();
  list->scrollRect = sr;
  list->CellSize = {map_rules::kPageWidth, map_rules::kPageHeight};
  // Pages are placed by their bottom centre, so x = 360 centres a 720-wide page in the content.
  list->cellOffset = {360, 0};
  list->visibleCellsRowCount = 1;
  // Pages go under "Pages"; their button containers (made with the page's parent) under
  // "Buttons", so every button draws above every page.
  list->cellPrefab = [pages,
                      layer = engine::Ref<RectTransform>(buttons)](Transform*) -> ScrollCell* {
    MapCell* cell = MakePage(pages);
    // Replaces the factory set by MakePage; if the button layer is gone, the container goes under
    // the parent it was called with. A container is no child of its page, so it doesn't follow
    // when the page is moved, hidden or destroyed and has to be handled along with it.
    cell->MapBtnParObj = [layer](Transform* fallback) -> GameObject* {
      return MakeButtonContainer(layer ? layer.get() : fallback);
    };
    return cell;
  };

  // The avatar above the buttons; its picture bobs inside it.
  RectTransform* avatar =
      Node("PeopleObjIcon", topLayer, {0, 0}, {0.5f, 0.5f}, {100, 120}, {360, 200});
  {
    // The tween moves this inner picture, while the controller gets the outer node. Placing the
    // avatar and bobbing therefore change different transforms and don't overwrite each other.
    engine::Image* body = Picture("body", avatar, "UI/Map/avatar", {100, 120}, {0, 0},
                                  Color::FromBytes(255, 120, 160));
    body->SetRaycastTarget(false);
    // Relative, so the 10 is added to the picture's own y: up in 0.7 s and back in the next 0.7 s.
    engine::tween::DoLocalMoveY(body->transform(), 10, 0.7f)
        ->SetRelative()
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetEase(engine::Ease::InOutSine)
        ->SetTarget(body->gameObject());
  }

  // The covers of a page refill.
  auto cover = [root](const std::string& name, bool up) {
    engine::Image* c = Picture(name, root, up ? "UI/Map/cover_up" : "UI/Map/cover_down", {720, 420},
                               {0, 0}, Color{1, 1, 1, 0.9f});
    auto* rt = static_cast<RectTransform*>(c->transform());
    // Anchor and pivot use the same height, 1 for the upper cover and 0 for the lower, so each
    // sits flush with its screen edge whatever the screen's height. On a 1280-high canvas the two
    // 420-high covers leave 440 free between them.
    rt->SetAnchors({0.5f, up ? 1.0f : 0.0f}, {0.5f, up ? 1.0f : 0.0f});
    rt->SetPivot({0.5f, up ? 1.0f : 0.0f});
    rt->SetAnchoredPosition({0, 0});
    c->SetRaycastTarget(false);
    // The group gives the cover one alpha for fading as a whole. The cover starts hidden.
    c->gameObject()->AddComponent<engine::CanvasGroup>();
    c->gameObject()->SetActive(false);
    return c->gameObject();
  };
  GameObject* coverUp = cover("loadCloudUP", true);
  GameObject* coverDown = cover("loadCloudDown", false);

  // BuildHud switches the HUD on before it returns, at which point the MapController has not been
  // created yet. Start-up code in the HUD must not expect to find it.
  BuildHud(root);
  PanelCanvas::AddMask(root);

  GameObject* host = GameObject::Create("MapController");
  // Kept inactive for the same reason as the HUD: the controller should wake only when the fields
  // below are set, so SetActive(true) has to remain the last step.
  host->SetActive(false);
  auto* map = host->AddComponent<MapController>();
  map->scroll = list;
  map->MapScrollView = content;
  map->PeopleObjIcon = avatar->gameObject();
  map->loadCloudUP = coverUp;
  map->loadCloudDown = coverDown;
  // The three effects are passed as functions too, so each use creates a new burst or ring under
  // the parent it is called with.
  map->LeveStarAniObj = &MakeStarBurst;
  map->parUI_levelUnlockObj = &MakeUnlock;
  map->parUI_levelSelectObj = &MakeMarker;
  host->SetActive(true);
}
