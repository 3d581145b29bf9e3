#pragma once
// The persistent purchase manager (rule A, live instance in `pay`): the one grant point for
// store purchases and rewarded videos, and the receiver of the native purchase messages.
//
// How to use it from a panel (everything on the main thread):
//   - Buy a product of "PayGold" for real money:  PayManager::pay->Pay(productId)
//     (China edition: PayChina). Nothing is granted now: the store answers later and a
//     verified answer ends in ResultPay. A request within 5 s of the last one is dropped.
//   - Grant a row of a product table that the player paid for with gold: PayGive(productId).
//   - Grant a reward item id (RewardItemType) with a count: buyForID (shown) or
//     buyForIDSendRewardNoShow.
//   - Rewarded video: start it with StartVideo(placement) (true when it plays); when the ads
//     service reports it completed, call VideoCallBack(placement). A result is paid only for a
//     video the game started for that placement and has not paid yet, once.
//   ResultPay(productId) is the grant of a completed purchase; it is public for the purchase
//   gate and the developer shortcuts only: offer panels never call it themselves.
//
// The purchase gate: a "GoogleCallBack" answer (and a purchase of the in-app purchase service)
// grants only when its receipt verifies with the stand-in store: signed by the store, our
// package, still in state purchased, for the SKU of the product's "GooglePay" column and for
// the product the message names. Its transaction is then stored as consumed (a hash of it, under
// "DB_PayDone_" + hash) before the grant, granted once, then acknowledged to the store. At
// start-up, paid purchases the store still lists as unacknowledged go through the same gate, so a
// purchase whose grant was cut short by a kill is granted at the next start. Tokens are never
// written to the log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
struct PurchaseReceipt;
}
struct ProductRow;

class PayManager : public engine::Component {
 public:
  const char* typeName() const override { return "PayManager"; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- requests --------------------------------------------------------------------------
  // Starts a purchase of a "PayGold" product id (throttle, checks, then the native call
  // "BuyProduct"; in developer mode on the desktop the product is granted at once).
  void Pay(std::string_view productId);
  // The China edition's request for a "PayGoldChina" row.
  void PayChina(std::string_view productId);

  // ---- grants ----------------------------------------------------------------------------
  // Grants a completed purchase; false (nothing granted, "purchase grant failed" logged) when
  // the product's row is missing or does not parse.
  bool ResultPay(std::string_view productId);
  // Grants and shows the item columns of a product's row (also for rows sold for gold).
  bool PayGive(std::string_view productId);
  // Grants the gold of a product's row.
  bool AddGold(std::string_view productId);
  void buyForID(int id, int count);
  void buyForIDSendRewardNoShow(int id, int count);
  void SaveVIPNow();
  void GuoQiVip();
  void OPenVIPCN();
  void GuoQiVipCN();
  // Closes the open lottery panel through its own close (which refuses during a draw).
  void PayCloseUI();

  // ---- rewarded video --------------------------------------------------------------------
  // Shows a rewarded video for a placement; false when none is ready.
  static bool StartVideo(std::string_view placement);
  // The grant of a finished rewarded video of a placement ("winPlay", "buyGold", ...).
  void VideoCallBack(std::string_view placement);
  // The native video-for-a-life answer.
  void VideoCallBack2();
  bool HasVideo() const;
  // Loads the lost level again as a retry (the lose panel's free retry and its video).
  static void ReplayLostLevel();

  // ---- native messages (also reached through the native bridge) ---------------------------
  void GoogleCallBack(const std::string& text);
  void ResultVIP(const std::string& text);
  void PayError(const std::string& text);
  void onPaySuccessChina(const std::string& text);
  void onPaySuccessChinaID(const std::string& text);
  void onPaySuccessChinaRewardID(const std::string& text);
  // Replaces DataManager CommodityPricesDic; false when the text stopped the parsing early.
  bool CommodityPricesSave(const std::string& text);
  void SaveGoogleID(const std::string& text);
  void sign(const std::string& text);
  void OpenQuit();
  void ReshFreeBtn(const std::string& text);
  void ResultVideo(const std::string& text);
  void ShowProductList(const std::string& text);

  // ---- the purchase gate -----------------------------------------------------------------
  // Verifies a store purchase of `productId` (the product the answer names) and grants it
  // once; false when it does not verify, was consumed already or its row does not parse.
  bool GrantVerifiedPurchase(std::string_view productId, std::string_view packageName,
                             const engine::PurchaseReceipt& receipt);
  // Grants the purchases the store lists as paid and not acknowledged. Returns how many were
  // granted.
  int RestorePurchases();
  // The package name the store must report for our purchases.
  static constexpr const char* kPackageName = "com.fruvelle.game";
  // Seconds between two accepted purchase requests.
  static constexpr int kPayThrottleSeconds = 5;

  // Achievement and leaderboard hooks: empty.
  void UnLockstageAchievements(int) {}
  void UnlockscoreAchievements(int) {}
  void Updatachengjiu() {}
  void Updatechengjiucombo(int) {}
  void UnlockCandyAchievements(int) {}
  void UpdataPaiHangeBange() {}

  // Filled by ShowProductList; nothing reads it.
  std::vector<std::string> productInfo;
  // The China order started by PayChina and not yet rewarded ("" when none).
  std::string pendingChinaOrder;

  static inline engine::Ref<PayManager> pay;

 private:
  engine::Routine DoPay(std::string productId, std::string packageName, std::string sku,
                        std::string token);
  engine::Routine ClosePanelLater(double seconds);
  void GrantGold(const ProductRow& row);
  bool GrantRow(const ProductRow& row);
  void AwardCatalogueVideo(bool overShop);
  bool restored_ = false;
};
