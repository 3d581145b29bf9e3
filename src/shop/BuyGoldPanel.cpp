/*
 * Runs the gold shop: opening it selects a tab, builds the booster offers and gold packs, sets the
 * texts and starts the countdown of the free-gold video. The video's state is indexads: a press
 * that starts a video sets it to 1, and completion or failure sets it back to 0. Gifts are
 * requested straight from the store and granted in the completion listener, while the ad-free
 * product goes through PayManager::Pay. The ad and purchase listeners exist only between OnEnable
 * and OnDisable.
 */
#include "shop/BuyGoldPanel.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/services/Purchases.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/TableLookupError.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "map/MapRules.h"
#include "shop/BuyGoldeUI_Lgold.h"
#include "shop/ByGoogleDaoJu.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"

namespace {

constexpr const char* kTilePath = "Prefabs/UI/Shop/Lgold";
constexpr const char* kOfferPath = "Prefabs/UI/Shop2/ByGoogleDaoJu";
// The content areas and tabs by tab index.
constexpr const char* kPages[] = {"daoju", "libao", "bg"};
// Entry i of kPages, kTabs and kTabTitles belongs to the same tab; ClickBtnSelect walks the three
// together, so their orders must agree.
constexpr const char* kTabs[] = {"S_GameObject/S_TButton", "S_GameObject/S_TButton1",
                                 "S_GameObject/S_TButton2"};
constexpr const char* kTabTitles[] = {"S_GameObject/S_TButton/Title11",
                                      "S_GameObject/S_TButton1/Title12",
                                      "S_GameObject/S_TButton2/Title13"};
constexpr const char* kGrid = "bg/goldbg11/goldbg12/Buygrld";
constexpr const char* kOfferParent = "daoju/goldbg/Buygrld11";
constexpr const char* kAdFreeTile = "bg/goldbg11/goldbg12/Buygrld/LgoldADFree";
// Must not exceed kOfferIds: TodaysOffers draws until it finds an unused id and would never finish
// once the ids ran out.
constexpr int kOfferSlots = 6;
constexpr int kOfferIds = 8;

DataManager& dm() {
  return DataManager::Instance();
}

void Active(engine::Transform* root, const char* path, bool on) {
  if (engine::Transform* t = root->Find(path)) t->gameObject()->SetActive(on);
}

void Label(engine::Text* label, const char* key) {
  if (!label) return;
  // Caught label by label, so one missing text costs only that label and the rest are still set.
  try {
    dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, key, "Public");
  } catch (const TableLookupError& e) {
    engine::Log::Warning(std::string("gold shop: no text for ") + key + ": " + e.what());
  }
}

// The store's price of a product, when the store has reported it.
std::string StorePrice(const std::string& product) {
  if (!dm().CommodityPricesKnown) return "";
  // Two look-ups: the product's row gives the store's own id in its "GooglePay" column, and that
  // id finds the price. A gap at either step gives "".
  const ConfigTable::Row* row = dm().dDataPayGold.Find(product);
  const std::string* sku = row ? row->Find("GooglePay") : nullptr;
  if (!sku) return "";
  auto it = dm().CommodityPricesDic.find(*sku);
  return it == dm().CommodityPricesDic.end() ? "" : it->second;
}

void SetPrice(engine::Text* label, const std::string& product) {
  const std::string price = StorePrice(product);
  // Without a store price the label keeps the text it already has.
  if (label && !price.empty()) label->SetText(price);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void BuyGoldPanel::InitUI() {
  panel = this;
  dm().bFreeDrops = false;
  indexads = 0;
  try {
    // The tab comes first, so a page is showing even if a later step throws. An exception skips
    // the remaining steps in this block, but the countdown below still starts.
    ClickBtnSelect(2);
    InitBuyUI();
    LoadMoneyList();
    InitLanguageFont();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  }
  if (UserManager::Instance().GetAdNeedTime() > 0) ShowWaiting(true);
  // Started even with no cool-down running: TimeCount then sees a negative time on its first pass,
  // shows the active button and ends.
  countdown_ = StartRoutine(TimeCount());
}

void BuyGoldPanel::ClickBtnSelect(int index) {
  const auto on = engine::Resources::TryLoadSprite("UI/Shop/tab_on");
  const auto off = engine::Resources::TryLoadSprite("UI/Shop/tab_off");
  // Exactly one page is shown for an index of 0 to 2; any other index would hide all three.
  for (int i = 0; i < 3; ++i) {
    Active(transform(), kPages[i], i == index);
    if (engine::Transform* tab = transform()->Find(kTabs[i]))
      if (auto* image = tab->gameObject()->GetComponent<engine::Image>())
        if (auto sprite = i == index ? on : off) image->SetSprite(sprite);
    if (engine::Transform* title = transform()->Find(kTabTitles[i]))
      if (auto* text = title->gameObject()->GetComponent<engine::Text>())
        text->SetColor(i == index ? engine::Color{248 / 255.f, 228 / 255.f, 134 / 255.f, 1}
                                  : engine::Color::white());
  }
  // The sugar gift is sold once; the other two any number of times.
  if (detail.S_lbButton_Button)
    detail.S_lbButton_Button->gameObject()->SetActive(!bFirstBuy("DB_FruvelleGoogle_SugarGift"));
}

bool BuyGoldPanel::bFirstBuy(const std::string& key) {
  // True once the stored flag is nonzero, that is, after the purchase; hence the negation where
  // the sugar gift's button is shown.
  return dm().GetDBKey(key, 0) != 0;
}

std::vector<int> BuyGoldPanel::TodaysOffers() {
  const int today = engine::Clock::Local().day;
  std::vector<int> ids;
  // On the day already stored, the saved slots are read back, so reopening the shop shows the same
  // offers. A slot holding 0 is left out.
  if (dm().GetDBKey("DB_BuyInit", 0) == today) {
    for (int i = 0; i < kOfferSlots; ++i) {
      const int id = dm().GetDBKey("DB_BuyInitlist" + std::to_string(i), 0);
      if (id != 0) ids.push_back(id);
    }
    return ids;
  }
  dm().SaveDBKey("DB_BuyInit", today);
  for (int i = 0; i < kOfferSlots; ++i) {
    int id = 0;
    // Draws again while the id is already in the list: after 3 and 7, another 7 is rejected. The
    // first id drawn goes to slot 0, the one BuyGoldOfferTile sells at the discounted price.
    do id = engine::Random::Range(1, kOfferIds + 1);
    while (std::find(ids.begin(), ids.end(), id) != ids.end());
    ids.push_back(id);
    dm().SaveDBKey("DB_BuyInitlist" + std::to_string(i), id);
  }
  return ids;
}

void BuyGoldPanel::InitBuyUI() {
  // Set before the look-ups that may throw, so the gift prices appear even when the offers cannot
  // be built.
  SetPrice(detail.SL1Text_Text.get(), "FruvelleGoogle_SugarGift");
  SetPrice(detail.SL2Text_Text.get(), "FruvelleGoogle_BravoGift");
  SetPrice(detail.SL3Text_Text.get(), "FruvelleGoogle_FamilyGift");
  const std::vector<int> ids = TodaysOffers();
  engine::Transform* parent = transform()->Find(kOfferParent);
  auto tile = engine::Resources::TryLoadTemplate(kOfferPath);
  // InitUI catches and logs this; the gold packs and the language texts are then skipped too.
  if (!parent || !tile) throw std::runtime_error("gold shop: no offer tile or parent");
  for (int id : ids) {
    // Made under the shop's root, which is shown, so that the tile wakes before it is filled;
    // then moved to its page (hidden while another tab is selected).
    engine::GameObject* go = engine::Instantiate(tile, transform());
    go->SetActive(true);
    if (auto* offer = go->GetComponent<ByGoogleDaoJu>()) offer->SetType(std::to_string(id));
    go->transform()->SetParent(parent, false);
  }
  // The text takes the place of the offers when there are none, which happens only if today's
  // saved slots all read 0.
  shop::SetActive(detail.goldbgText_Text.get(), ids.empty());
}

void BuyGoldPanel::LoadMoneyList() {
  engine::Transform* grid = transform()->Find(kGrid);
  auto tile = engine::Resources::TryLoadTemplate(kTilePath);
  if (!grid || !tile) throw std::runtime_error("gold shop: no gold tile or grid");
  // Row numbers passed to InitGoldUI, in the order the tiles are made. The Google list starts with
  // 16 where the other has 1, and adds row 6.
  static const int kGoogleRows[] = {16, 2, 3, 4, 5, 6};
  static const int kOtherRows[] = {1, 2, 3, 4, 5};
  std::vector<int> rows = dm().b_isGoolge
                              ? std::vector<int>(std::begin(kGoogleRows), std::end(kGoogleRows))
                              : std::vector<int>(std::begin(kOtherRows), std::end(kOtherRows));
  for (int row : rows) {
    engine::GameObject* go = engine::Instantiate(tile, grid);
    go->SetName("Lgold" + std::to_string(row));  // one name a pack, for tools
    go->transform()->SetLocalScale({1, 1, 1});
    if (auto* gold = go->GetComponent<BuyGoldeUI_Lgold>()) gold->InitGoldUI(row);
  }
  engine::Transform* adFree = transform()->Find(kAdFreeTile);
  if (adFree && dm().GetDBKey("db_ADHGFree", 0) == 0) {
    adFree->gameObject()->SetActive(true);
    // This tile already sits in the grid before the packs are added, so it has to be moved behind
    // them, after the loop.
    adFree->SetAsLastSibling();
    SetPrice(detail.ADMMoney_Text.get(), "FruvelleGoogle_Adsfree");
  }
}

void BuyGoldPanel::InitLanguageFont() {
  Label(detail.Title_Text.get(), "BuyGold_title");
  Label(detail.FreeSRemark_Text.get(), "BuyGold_FreeSRemark");
  Label(detail.FreeMMoney_Text.get(), "Game_freeText");
  Label(detail.Title11_Text.get(), "BuyGold_Title11");
  Label(detail.Title12_Text.get(), "BuyGold_Title12");
  Label(detail.Title13_Text.get(), "BuyGold_Title13");
  Label(detail.ADsRemark_Text.get(), "ADS_FREE");
  Label(detail.goldbgText_Text.get(), "BuyGold_Title14");
  Label(detail.S_lbButtonTitle_Text.get(), "BuyGold_SugarGift");
  Label(detail.S_lbButton2Title_Text.get(), "BuyGold_BravoGift");
  Label(detail.S_lbButton3Title_Text.get(), "BuyGold_FamilyGift");
}

// ---- free gold by video ---------------------------------------------------------------------

void BuyGoldPanel::ShowWaiting(bool waiting) {
  // The two buttons swap places: N_FreeiMoneyBtn1 stands in during the cool-down, N_FreeiMoneyBtn
  // otherwise.
  if (detail.N_FreeiMoneyBtn1_Button)
    detail.N_FreeiMoneyBtn1_Button->gameObject()->SetActive(waiting);
  if (detail.N_FreeiMoneyBtn_Button)
    detail.N_FreeiMoneyBtn_Button->gameObject()->SetActive(!waiting);
}

engine::Routine BuyGoldPanel::TimeCount() {
  for (;;) {
    // Asked afresh on each pass instead of counted down here, so the label follows the time
    // UserManager reports.
    const int t = UserManager::Instance().GetAdNeedTime();
    // Zero still counts as waiting; the buttons swap on the first pass that finds a negative time.
    if (t < 0) {
      ShowWaiting(false);
      co_return;
    }
    // The remainder drops whole hours: 3725 seconds become 125, or two minutes and five seconds.
    if (detail.timetext_Text) detail.timetext_Text->SetText(map_rules::MinutesSeconds(t % 3600));
    co_await engine::Wait(1.0);
  }
}

void BuyGoldPanel::ONN_FreeiMoneyBtn() {
  // Ignores presses while a video is pending. The flag is set only if StartVideo succeeds, so a
  // failed start leaves the button usable.
  if (indexads == 1) return;
  if (PayManager::StartVideo("buyGold")) indexads = 1;
}

void BuyGoldPanel::RewardedAdCompletedHandler(const std::string&, const std::string& placement) {
  // The listener may hear of videos started elsewhere; only one this panel started, with its own
  // placement, counts. Clearing the flag before the grant means a repeated completion pays
  // nothing.
  if (indexads != 1 || placement != "buyGold") return;
  indexads = 0;
  if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("buyGold");
  // The cool-down that the grant started shows at once.
  if (UserManager::Instance().GetAdNeedTime() > 0) {
    ShowWaiting(true);
    // Stops the earlier countdown first, or two routines would write to the same label.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(TimeCount());
  }
}

// ---- purchases ------------------------------------------------------------------------------

void BuyGoldPanel::ONN_ADFreeiMoneyBtn() {
  if (PayManager* pay = PayManager::pay.get()) pay->Pay("FruvelleGoogle_Adsfree");
}

std::string BuyGoldPanel::GiftProduct(const std::string& name) {
  // Translates the store's id into the product name used for granting. The "" for other ids lets
  // the completion listener pass over purchases that are not gifts.
  if (name == "sugargift") return "FruvelleGoogle_SugarGift";
  if (name == "bravogift") return "FruvelleGoogle_BravoGift";
  if (name == "familygift") return "FruvelleGoogle_FamilyGift";
  return "";
}

void BuyGoldPanel::BuyGift(const char* name) {
  // Only asks the store. The goods are granted later by the completion listener, so the panel must
  // be enabled when the answer arrives.
  engine::Purchases::Purchase(name);
}

void BuyGoldPanel::OnEnable() {
  BuyGoldPanelBase::OnEnable();
  // The ad callbacks hold this Ref and test it before use, so a late answer finds either a live
  // panel or nothing.
  const engine::Ref<BuyGoldPanel> self(this);
  adListener_ = engine::Ads::AddCompletedListener(
      [self](const std::string& network, const std::string& placement) {
        if (self) self->RewardedAdCompletedHandler(network, placement);
      },
      this);
  adFailListener_ = engine::Ads::AddFailedListener(
      [self](const std::string& placement, const std::string&) {
        // Without this reset a failed video would leave indexads at 1 and the button would ignore
        // presses until the panel is opened again.
        if (self && placement == "buyGold") self->indexads = 0;
      },
      this);
  // Does not capture the panel, as the grant needs only PayManager; if there is none, nothing is
  // granted here.
  buyListener_ = engine::Purchases::AddCompletedListener(
      [](const engine::PurchaseReceipt& receipt) {
        const std::string product = GiftProduct(receipt.productId);
        if (product.empty()) return;
        if (PayManager* pay = PayManager::pay.get())
          pay->GrantVerifiedPurchase(product, PayManager::kPackageName, receipt);
      },
      this);
  buyFailListener_ = engine::Purchases::AddFailedListener(
      [](const std::string& product, const std::string&) {
        engine::Log::Info("The purchase of product " + product + " has failed.");
      },
      this);
}

void BuyGoldPanel::OnDisable() {
  // An id of 0 means no listener. Zeroing after removal makes a second OnDisable harmless and
  // leaves the fields ready for the next OnEnable.
  for (uint64_t* id : {&adListener_, &adFailListener_}) {
    if (*id) engine::Ads::RemoveListener(*id);
    *id = 0;
  }
  for (uint64_t* id : {&buyListener_, &buyFailListener_}) {
    if (*id) engine::Purchases::RemoveListener(*id);
    *id = 0;
  }
  BuyGoldPanelBase::OnDisable();
}

void BuyGoldPanel::OnExit() {
  if (dm().ChangeSceneType == EnumSceneType::GameScene && GamePanelUI::action)
    GamePanelUI::action->ResetSkillIconAll();
}
