// The purchase road: requests, the native purchase messages and the purchase gate.
#include "shop/PayManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/Sha256.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/PersistentRules.h"
#include "foundation/Util.h"
#include "level_panels/LosePanel.h"
#include "map/LevelSceneUI.h"
#include "shop/ProductRow.h"
#include "shop/ShopHooks.h"
#include "ui/UI.h"

namespace {

DataManager& dm() {
  return DataManager::Instance();
}

// A text from outside as it may go to the log: at most 64 bytes, control bytes as '?'.
std::string Loggable(std::string_view text) {
  // The cut counts bytes: a text of 65 bytes comes out as its first 64 followed by "...".
  std::string out(text.substr(0, 64));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (text.size() > 64) out += "...";
  return out;
}

// Empty pieces are kept, so the result has one part more than there are separators: "a##b" gives
// three parts and an empty text gives one empty part. Callers that demand an exact field count
// rely on this.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    // On the last piece at is npos and the length becomes huge; substr limits it to the end of the
    // text.
    parts.emplace_back(text.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The stored key that marks a store transaction as granted: a hash, so the store keeps no
// transaction id in the clear.
std::string ConsumedKey(const engine::PurchaseReceipt& r) {
  // The same transaction gives the same key in every run, which is how a restore recognises what a
  // store message has already granted. Changing the prefix or the length would make earlier grants
  // look new.
  const std::string hex =
      engine::Sha256::Hex(engine::Sha256::Hash("fruvelle-paid\n" + r.transactionId));
  return "DB_PayDone_" + hex.substr(0, 32);
}

// The throttle on "DB_PayLastTime": true when the request may go on (and the time is stored).
bool PassThrottle() {
  const int last = dm().GetDBKey("DB_PayLastTime", 0);
  const int now = Util::GetNowTime();
  // Widened before subtracting, so that two distant int times cannot overflow.
  const long long elapsed = static_cast<long long>(now) - last;
  // A stamp in the future (the clock was set back) reads as stale.
  if (last >= 1 && elapsed >= 0 && elapsed < PayManager::kPayThrottleSeconds) return false;
  // Only a request that passes moves the stamp; refused taps do not prolong the wait.
  dm().SaveDBKey("DB_PayLastTime", now);
  return true;
}

// The developer shortcut of the desktop build: purchases are granted without a store.
bool DesktopShortcut() {
  return DeveloperMode::On();
}

// The "PayGold" product id whose store SKU a receipt carries, preferring `asked`.
std::string ProductOfSku(std::string_view asked, std::string_view sku) {
  const ConfigTable& table = dm().dDataPayGold;
  // Several rows may share one SKU, so the product that was asked for is tried first. Without a
  // match there, the first row in table order with that SKU is taken, and an empty result means
  // that no row sells it.
  if (const ConfigTable::Row* row = table.Find(asked))
    if (const std::string* s = row->Find("GooglePay"); s && *s == sku) return std::string(asked);
  for (const ConfigTable::Row& row : table)
    if (const std::string* s = row.Find("GooglePay"); s && *s == sku) return row.key();
  return "";
}

}  // namespace

void PayManager::Awake() {
  // A second instance stops here and registers no receivers, so each native message is handled
  // once, by the object that pay points to.
  if (!ApplyRuleA(this, pay) || pay.get() != this) return;
  const std::string name = gameObject()->name();
  auto on = [this, &name](const char* method, void (PayManager::*handler)(const std::string&)) {
    engine::NativeBridge::RegisterReceiver(
        this, name, method, [this, handler](const std::string& t) { (this->*handler)(t); });
  };
  on("GoogleCallBack", &PayManager::GoogleCallBack);
  on("ResultVIP", &PayManager::ResultVIP);
  on("PayError", &PayManager::PayError);
  on("onPaySuccessChina", &PayManager::onPaySuccessChina);
  on("onPaySuccessChinaID", &PayManager::onPaySuccessChinaID);
  on("onPaySuccessChinaRewardID", &PayManager::onPaySuccessChinaRewardID);
  on("SaveGoogleID", &PayManager::SaveGoogleID);
  on("sign", &PayManager::sign);
  on("ReshFreeBtn", &PayManager::ReshFreeBtn);
  on("ResultVideo", &PayManager::ResultVideo);
  // Both message names lead to the same handler.
  on("ResultVideo1", &PayManager::ResultVideo);
  on("ShowProductList", &PayManager::ShowProductList);
  engine::NativeBridge::RegisterReceiver(this, name, "CommodityPricesSave",
                                         [this](const std::string& t) { CommodityPricesSave(t); });
  engine::NativeBridge::RegisterReceiver(this, name, "OpenQuit",
                                         [this](const std::string&) { OpenQuit(); });
  engine::NativeBridge::RegisterReceiver(this, name, "VideoCallBack2",
                                         [this](const std::string&) { VideoCallBack2(); });
  engine::NativeBridge::RegisterReceiver(this, name, "IOSToU", [](const std::string& t) {
    engine::Log::Info("[MsgFrom ios]" + Loggable(t));
  });
  engine::NativeBridge::RegisterReceiver(this, name, "ProvideContent", [](const std::string& t) {
    engine::Log::Info("[MsgFrom ios]proivideContent : " + Loggable(t));
  });
  engine::Purchases::ConnectNativeBridge(name, kPackageName);
}

void PayManager::OnDestroy() {
  engine::NativeBridge::UnregisterReceivers(this);
  // Only the instance that pay points to may clear it; the destruction of a duplicate must leave
  // the live manager reachable.
  if (pay.get() == this) pay.reset();
}

void PayManager::Update() {
  // Once the tables are there: the store learns our SKUs and prices, and purchases paid in an
  // earlier run and never granted are granted now.
  if (restored_ || !dm().dDataPayGold.loaded()) return;
  // Set before the work below, so the block runs once per instance even if a step in it throws.
  restored_ = true;
  std::vector<std::pair<std::string, std::string>> skus, prices;
  for (const ConfigTable::Row& row : dm().dDataPayGold) {
    const std::string* sku = row.Find("GooglePay");
    const std::string* money = row.Find("money");
    // A row without a key or SKU cannot be matched to a store product and is left out of both
    // lists.
    if (row.key().empty() || !sku || sku->empty()) continue;
    skus.emplace_back(row.key(), *sku);
    if (!money) continue;
    // A price cell that is not a number throws invalid_argument and costs the row only its price;
    // its SKU has already been added.
    try {
      char text[32];
      std::snprintf(text, sizeof text, "US$%.2f", ConfigTable::ToFloat(*money));
      // The price list is keyed by SKU, so when rows share one, the first row's price stands. A
      // "money" of 4.5 is listed as "US$4.50".
      if (std::none_of(prices.begin(), prices.end(), [&](auto& p) { return p.first == *sku; }))
        prices.emplace_back(*sku, text);
    } catch (const std::invalid_argument&) {
    }
  }
  engine::Purchases::SetNativeSkus(std::move(skus));
  engine::Purchases::SetPriceList(std::move(prices));
  engine::Purchases::SendPriceList();
  RestorePurchases();
}

// ---- requests -------------------------------------------------------------------------------

void PayManager::Pay(std::string_view productId) {
  engine::Log::Info("PayKey = " + Loggable(productId));
  if (dm().b_isIOS) {
    if (GameController::Instance)
      if (engine::GameObject* overlay = GameController::Instance->ShowPayLoading())
        StartRoutine([](engine::Ref<engine::GameObject> o) -> engine::Routine {
          // The overlay comes in as a parameter and not as a capture: the coroutine's frame keeps
          // copies of parameters, while captures would vanish with the temporary lambda before the
          // wait is over.
          co_await engine::Wait(5.0);
          // The overlay may have been removed during the five seconds, hence the test;
          // payLoadingShow is cleared in either case.
          if (o) engine::Destroy(o.get());
          DataManager::Instance().payLoadingShow = false;
        }(engine::Ref<engine::GameObject>(overlay)));
  } else if (!PassThrottle()) {
    return;
  }
  const ConfigTable::Row* row = dm().dDataPayGold.Find(productId);
  if (!row) {
    engine::Log::Error("Pay: no product \"" + Loggable(productId) + "\" in PayGold");
    return;
  }
  // Shorter ids are dropped without a message, even if the table has such a row.
  if (productId.size() < 3) return;
  const std::string id(productId);
  // The first matching branch wins: developer mode is tested before the Google store, so there the
  // grant comes at once and no store is called. The native calls only send the request; the grant
  // follows later from a message.
  if (dm().b_isIOS) {
    engine::Log::Info("PayKey= IPhone" + id);
    engine::NativeBridge::Call("BuyProduct", id);
  } else if (DesktopShortcut()) {
    const std::string* sku = row->Find("GooglePay");
    engine::Log::Info(sku ? *sku : std::string());
    engine::Log::Info("PayKey=" + id + " (developer mode: granted without a store)");
    ResultPay(id);
  } else if (dm().b_isGoolge) {
    engine::NativeBridge::Call("BuyProduct", id);
  } else if (InitGame::isChina) {
    // This branch only logs the row; an order in the China edition is placed through PayChina.
    if (const ConfigTable::Row* china = dm().dDataPayGoldChina.Find(id)) {
      auto cell = [&](const char* c) {
        const std::string* v = china->Find(c);
        return v ? *v : "";
      };
      engine::Log::Info(" key," + id + "," + cell("pid") + "," + cell("desc") + "," + cell("Gold") +
                        "," + cell("money"));
    }
  }
}

void PayManager::PayChina(std::string_view productId) {
  engine::Log::Info("PayKey=" + Loggable(productId) +
                    "l=" + std::to_string(dm().dDataPayGoldChina.size()));
  // Shares its stamp with Pay, so a recent request through either function holds this one back.
  // The stamp is stored before the product is looked up, so an unknown id uses up the interval
  // too.
  if (!PassThrottle()) return;
  if (productId.size() < 3) return;
  const std::string id(productId);
  const ConfigTable::Row* row = dm().dDataPayGoldChina.Find(id);
  if (!row) {
    engine::Log::Error("PayChina: no product \"" + Loggable(id) + "\" in PayGoldChina");
    return;
  }
  auto cell = [&](const char* c) {
    const std::string* v = row->Find(c);
    return v ? *v : "";
  };
  engine::Log::Info(cell("pid") + "," + cell("desc") + "," + cell("Gold") + "," + cell("money"));
  if (DesktopShortcut()) {
    ResultPay(id);
    return;
  }
  // The China payment bridge completes the order by its own messages.
  pendingChinaOrder = id;
}

// ---- native messages ------------------------------------------------------------------------

void PayManager::GoogleCallBack(const std::string& text) {
  // The fields are product, package, store product and token, in that order. An additional '#'
  // anywhere makes five fields and the message is refused.
  const std::vector<std::string> f = Split(text, '#');
  if (f.size() != 4) {
    engine::Log::Warning("GoogleCallBack: refused, " + std::to_string(f.size()) +
                         " fields where four belong");
    return;
  }
  engine::Log::Info("GoogleCallBack: product " + Loggable(f[0]) + ", store product " +
                    Loggable(f[2]) + ", package " + Loggable(f[1]));
  // Only the token's form is tested here, so that a malformed one is reported at once. DoPay
  // parses it again, because just the strings are carried over to the next frame.
  if (!engine::Purchases::FromToken(f[2], f[3])) {
    engine::Log::Warning("GoogleCallBack: refused, the purchase token is malformed");
    return;
  }
  StartRoutine(DoPay(f[0], f[1], f[2], f[3]));
}

// The strings are taken by value because the coroutine resumes after GoogleCallBack has returned
// and its field list is gone.
engine::Routine PayManager::DoPay(std::string productId, std::string packageName, std::string sku,
                                  std::string token) {
  co_await engine::NextFrame();
  if (auto receipt = engine::Purchases::FromToken(sku, token))
    GrantVerifiedPurchase(productId, packageName, *receipt);
}

// Every store purchase, fresh or restored, passes through here. The checks run from product, SKU
// and package to the receipt's verification, its state, the stored mark and the readability of the
// rows; only then is anything written. The result is true only for a new grant, so a purchase
// granted earlier gives false.
bool PayManager::GrantVerifiedPurchase(std::string_view productId, std::string_view packageName,
                                       const engine::PurchaseReceipt& receipt) {
  const std::string id(productId);
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("purchase of " + Loggable(id) + " refused: " + why);
    return false;
  };
  const ConfigTable::Row* row = dm().dDataPayGold.Find(id);
  if (!row) return refuse("no such product");
  const std::string* sku = row->Find("GooglePay");
  // Ties the receipt to the requested row, so a receipt for one SKU cannot pay for a product with
  // another.
  if (!sku || *sku != receipt.productId) return refuse("the receipt is for another product");
  // The package named by the message and the one inside the receipt must both be this game's.
  if (packageName != kPackageName || engine::Purchases::PackageOf(receipt) != kPackageName)
    return refuse("not a purchase of this game");
  if (!engine::Purchases::Verify(receipt)) return refuse("the receipt does not verify");
  if (engine::Purchases::StateOf(receipt) != engine::PurchaseState::Purchased)
    return refuse("the purchase is not in state purchased");
  const std::string done = ConsumedKey(receipt);
  if (dm().GetDBKey(done, 0) != 0) {
    // A run that ended between grant and acknowledgement leaves the purchase open in the store;
    // this completes it without granting again.
    engine::Purchases::Acknowledge(receipt);  // granted before; the store may forget it now
    return refuse("granted already");
  }
  std::string error;
  // The rows are read before the mark is stored, because a bad row found afterwards would leave a
  // paid purchase marked but not granted. The China row is tested only in that edition and only if
  // it exists.
  if (!ReadProductRow(dm().dDataPayGold, id, &error) ||
      (InitGame::isChina && dm().dDataPayGoldChina.Contains(id) &&
       !ReadProductRow(dm().dDataPayGoldChina, id, &error))) {
    engine::Log::Error("purchase grant failed: " + Loggable(id) + ": " + error);
    return false;  // unconsumed: the next start tries again
  }
  // The order matters: mark, flush to disk, grant, acknowledge. With the mark on disk first, an
  // interruption later on cannot lead to a second grant, and the store keeps listing the purchase
  // until the last step is done.
  dm().SaveDBKey(done, 1);
  engine::Prefs::Save();
  ResultPay(id);
  engine::Purchases::Acknowledge(receipt);
  return true;
}

int PayManager::RestorePurchases() {
  int granted = 0;
  for (const engine::OwnedPurchase& p : engine::Purchases::Unacknowledged()) {
    // The store knows only the SKU, so the product id is looked up from it, with the id of the
    // original request as a preference.
    const std::string id = ProductOfSku(p.requestedId, p.receipt.productId);
    if (id.empty()) {
      engine::Log::Warning("restore: no product sells " + Loggable(p.receipt.productId));
      continue;
    }
    engine::Log::Info("restore: a paid purchase of " + id + " was not granted yet");
    // Runs the full set of checks again; purchases that are refused or already granted are not
    // counted.
    if (GrantVerifiedPurchase(id, p.packageName, p.receipt)) ++granted;
  }
  return granted;
}

void PayManager::ResultVIP(const std::string&) {
  // The VIP status starts with the grant of a verified "VIP" purchase; the bare message never
  // starts it.
  engine::Log::Info("ResultVIP: ignored; VIP starts with its verified purchase");
}

void PayManager::PayError(const std::string& text) {
  engine::Log::Info("PayError: " + Loggable(text));
}

void PayManager::onPaySuccessChina(const std::string& text) {
  if (!InitGame::isChina || pendingChinaOrder.empty() || text != pendingChinaOrder) {
    engine::Log::Warning("onPaySuccessChina: " + Loggable(text) + " is no pending order; ignored");
    return;
  }
  // Cleared before the grant, so the same message arriving twice grants once.
  pendingChinaOrder.clear();
  ResultPay(text);
}

void PayManager::onPaySuccessChinaID(const std::string& text) {
  // At most nine digits keeps std::stoi within int: 999,999,999 fits, while ten digits might not.
  // Signs, spaces and an empty text are refused too.
  const bool digits =
      !text.empty() && text.size() <= 9 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!InitGame::isChina || !digits) {
    engine::Log::Warning("onPaySuccessChinaID: " + Loggable(text) + " ignored");
    return;
  }
  dm().SaveDBKey("BUFAPay", std::stoi(text));
}

void PayManager::onPaySuccessChinaRewardID(const std::string& text) {
  // Reset on every such message, whatever the edition and even if the id matches no row.
  dm().SaveDBKey("BUFAPay", 0);
  if (!InitGame::isChina) return;
  for (const ConfigTable::Row& row : dm().dDataPayGoldChina) {
    const std::string* pid = row.Find("pid");
    if (!pid || *pid != text) continue;
    // The message carries a "pid", while the pending order is held by row key, so the row found
    // links the two. The first row with that "pid" decides: if it is not the pending order, later
    // rows are not tried.
    if (pendingChinaOrder.empty() || row.key() != pendingChinaOrder) {
      engine::Log::Warning("onPaySuccessChinaRewardID: " + row.key() + " is no pending order");
      return;
    }
    pendingChinaOrder.clear();
    ResultPay(row.key());
    return;
  }
}

bool PayManager::CommodityPricesSave(const std::string& text) {
  DataManager& d = dm();
  d.CommodityPricesDic.clear();
  // Set as soon as a list has arrived, even if it turns out to be broken, so it does not promise a
  // complete list.
  d.CommodityPricesKnown = true;
  bool whole = true;
  for (const std::string& piece : Split(text, '|')) {
    const std::vector<std::string> f = Split(piece, '#');
    // A broken pair, an empty key or a repeated key ends the reading, and the pairs before it
    // stay. "a#1|b|c#3" keeps a, stops at b and returns false; an empty text returns false with no
    // prices.
    if (f.size() != 2 || f[0].empty() || d.CommodityPricesDic.count(f[0])) {
      whole = false;
      break;
    }
    d.CommodityPricesDic.emplace(f[0], f[1]);
  }
  std::string lines;
  for (const auto& [key, price] : d.CommodityPricesDic)
    lines += Loggable(key) + "|" + Loggable(price) + "\n";
  engine::Log::Info(lines);
  if (!whole) engine::Log::Warning("CommodityPricesSave: the price list stopped at a broken pair");
  return whole;
}

void PayManager::SaveGoogleID(const std::string& text) {
  // The comparison fails exactly when Loggable has replaced a control byte, so an id with one
  // among its first 64 bytes is refused, as is any id over 256 bytes.
  if (text.size() > 256 || Loggable(text) != text.substr(0, 64) + (text.size() > 64 ? "..." : "")) {
    engine::Log::Warning("SaveGoogleID: a malformed account id; ignored");
    return;
  }
  dm().SaveDBKey("DB_GoogleID", text);
}

void PayManager::sign(const std::string& text) {
  shop_hooks::SignInResult(text);
}

void PayManager::OpenQuit() {
  UI::Instance().OpenPanel(UIPanelType::Exit);
}

void PayManager::ReshFreeBtn(const std::string& text) {
  engine::Log::Info("ReshFreeBtn " + Loggable(text));
  // The map may not be open when the message comes, so the HUD and its button are both tested.
  if (LevelSceneUI* hud = LevelSceneUI::action.get(); hud && hud->freebtn)
    if (auto* b = hud->freebtn->GetComponent<engine::Button>()) b->SetInteractable(true);
  // On an open lose panel the message swaps the buttons: two are shown and the third is hidden.
  if (LosePanel* lose = LosePanel::panel.get()) {
    if (lose->detail.RestreBtn_Button) lose->detail.RestreBtn_Button->gameObject()->SetActive(true);
    if (lose->detail.Retryt_Button2_Button)
      lose->detail.Retryt_Button2_Button->gameObject()->SetActive(true);
    if (lose->detail.Retryt_Button_Button)
      lose->detail.Retryt_Button_Button->gameObject()->SetActive(false);
  }
}

void PayManager::ResultVideo(const std::string& text) {
  engine::Log::Info("ResultVideo " + Loggable(text));
  // The text goes on as the placement, into the same call that the panels' ad listeners make.
  VideoCallBack(text);
}

void PayManager::ShowProductList(const std::string& text) {
  // Bounds what the native side can pile up: at most 256 entries of 1024 bytes each; later entries
  // are dropped.
  if (productInfo.size() < 256) productInfo.push_back(text.substr(0, 1024));
}
