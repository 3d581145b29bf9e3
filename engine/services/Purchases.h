#pragma once
// Stand-in of the phone's in-app purchase store: a local store that completes (or fails) a
// purchase a short while after it was asked for, and signs a receipt for every completed one.
//
// Results reach the listeners on the main thread, in the service step after a frame, once the
// delay has passed on the unscaled game clock (so headless they follow the virtual clock). A
// purchase fails when the test or driver asked the next one to fail, when the product id is
// empty or malformed, or when a catalogue is set and does not list it.
//
// Receipts are signed with HMAC-SHA256 under a key that is a setting; by default a random key
// made at start-up, so receipts of another run never verify. Verify checks the signature and
// that the receipt has not been consumed; Consume marks it used, so each receipt grants once.
//
// The native road: after ConnectNativeBridge, the native call "BuyProduct" (product id) buys
// through this store and answers by native message to the given object: "GoogleCallBack" with
// "productId#packageName#storeProductId#token" (the token carries the receipt, see Token), or
// "PayError" with the product id. Purchases made that way are not reported to the listeners.
// The native side maps the game's product id to the store's own product (SKU) by the map given
// to SetNativeSkus (an id without an entry is its own SKU); the receipt is for the SKU.
//
// Like a phone store, the stand-in remembers every completed purchase as owned until the game
// acknowledges it (Acknowledge): Unacknowledged lists them, so a game that died between the
// payment and its grant can grant them at its next start. With OpenLedger the owned purchases
// are kept in a file and read again by the next run (re-signed under that run's key; the key
// itself is never written). The store also has a price list (SetPriceList), sent to the native
// object as "CommodityPricesSave" ("sku#price|sku#price...") by SendPriceList.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

struct PurchaseReceipt {
  std::string productId;
  std::string transactionId;  // unique per purchase
  int64_t timestampMs = 0;    // Unix milliseconds of the completion (Clock)
  std::string signature;      // lower-case hex HMAC-SHA256 of the other fields
};

struct OwnedPurchase {
  PurchaseReceipt receipt;
  std::string requestedId;  // what the game asked for (its product id, or the SKU)
  std::string packageName;
  bool acknowledged = false;
};

enum class PurchaseState { Unknown, Purchased, Acknowledged };

class Purchases {
 public:
  using ListenerId = uint64_t;
  using CompletedHandler = std::function<void(const PurchaseReceipt& receipt)>;
  using FailedHandler =
      std::function<void(const std::string& productId, const std::string& reason)>;

  static constexpr double kDefaultDelaySeconds = 0.5;
  static constexpr size_t kMaxProductIdBytes = 128;

  // Starts a purchase of `productId`; the outcome reaches the listeners later.
  static void Purchase(std::string_view productId);
  static void SetNextPurchaseFails(bool fails = true);
  static void SetDelaySeconds(double seconds);
  // Only these product ids can be bought; an empty list (the default) allows every id.
  static void SetCatalogue(std::vector<std::string> productIds);
  // Purchases started and not yet reported.
  static size_t Pending();

  // A listener given an owner is dropped once the owner is destroyed.
  static ListenerId AddCompletedListener(CompletedHandler handler, Component* owner = nullptr);
  static ListenerId AddFailedListener(FailedHandler handler, Component* owner = nullptr);
  static void RemoveListener(ListenerId id);

  // The signing key; "" makes a new random one.
  static void SetSigningKey(std::string_view key);
  // The receipt was signed by this store with the current key and has not been consumed.
  static bool Verify(const PurchaseReceipt& receipt);
  // Verifies and marks the receipt used: true exactly once per genuine receipt.
  static bool Consume(const PurchaseReceipt& receipt);

  // The receipt without its product id as one text without '#' or '|':
  // "transactionId.timestampMs.signature".
  static std::string Token(const PurchaseReceipt& receipt);
  // The receipt of `productId` carried by a token; nothing when the token is malformed (it is
  // not verified here).
  static std::optional<PurchaseReceipt> FromToken(std::string_view productId,
                                                  std::string_view token);

  // Serves the native call "BuyProduct", answering to `objectName`.
  static void ConnectNativeBridge(std::string_view objectName = "PayManager",
                                  std::string_view packageName = "com.fruvelle.game");
  static bool NativeBridgeConnected();
  // The game's product id -> the store's SKU, used by the native road.
  static void SetNativeSkus(std::vector<std::pair<std::string, std::string>> idToSku);
  // The store's prices by SKU, in order.
  static void SetPriceList(std::vector<std::pair<std::string, std::string>> skuPrice);
  // Queues "CommodityPricesSave" with the price list to the native object; false when the road
  // is not connected or there is no price list.
  static bool SendPriceList();

  // ---- owned purchases -----------------------------------------------------------------------
  // The store's record of a receipt: Purchased (paid, not acknowledged), Acknowledged, or
  // Unknown (not a purchase of this store, or the product differs from the record).
  static PurchaseState StateOf(const PurchaseReceipt& receipt);
  // The package name recorded with a purchase ("" when unknown).
  static std::string PackageOf(const PurchaseReceipt& receipt);
  // Paid purchases the game has not acknowledged yet, oldest first.
  static std::vector<OwnedPurchase> Unacknowledged();
  // Verifies, consumes and records the purchase as acknowledged (kept in the ledger): true
  // exactly once per genuine receipt.
  static bool Acknowledge(const PurchaseReceipt& receipt);
  // Keeps the owned purchases in `path` ("" = memory only) and reads what it holds. A damaged
  // file is logged and set aside; false then.
  static bool OpenLedger(const std::string& path);

  // ---- test and driver helpers ---------------------------------------------------------------
  // Makes every pending purchase due at the next service step; returns how many.
  static size_t CompletePendingNow();
  // Sends the last native answer ("GoogleCallBack" or "PayError") again; false when none.
  static bool ReplayLastAnswer();

  // Reports purchases whose delay has passed (main thread; ServicePump calls it each frame).
  static void Pump();
  // Back to the defaults (new random key, nothing pending, no listeners, nothing consumed).
  static void Reset();
};

}  // namespace engine
