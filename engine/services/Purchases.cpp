/*
 * Runs purchases as a queue. Place checks a request and fixes its failure reason, if there is one;
 * Pump later hands each order whose delay has passed to Report. A success gets a signed receipt,
 * is recorded as owned and saved, and only then goes to the listeners or, for an order from the
 * native call, out as a native message. Receipts handed back are checked by recomputing their
 * signature. Everything shares the one State behind S(), which has no lock, so calls belong on the
 * main thread.
 */
#include "engine/services/Purchases.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <random>
#include <sstream>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Sha256.h"

namespace engine {
namespace {

constexpr const char* kSignatureDomain = "fruvelle-receipt-v1";

struct Listener {
  Purchases::ListenerId id = 0;
  Purchases::CompletedHandler completed;
  Purchases::FailedHandler failed;
  Ref<Component> owner;
  // Tells a listener that never had an owner from one whose owner is gone; the empty Ref alone
  // looks the same in both cases.
  bool hasOwner = false;
};

struct Order {
  std::string productId;  // what was asked for
  std::string sku;        // what the store sells (the receipt's product)
  int64_t startUs = 0;
  std::string failure;  // decided when the order is placed; "" completes
  bool native = false;
};

std::string RandomKey() {
  std::random_device rd;
  std::string key(32, '\0');
  // Each draw gives 32 bits, stored as four bytes with the lowest first, so eight draws fill the
  // 32-byte key.
  for (size_t i = 0; i < key.size(); i += 4) {
    uint32_t v = rd();
    for (size_t j = 0; j < 4; ++j) key[i + j] = char((v >> (8 * j)) & 0xff);
  }
  return key;
}

struct State {
  std::string key = RandomKey();
  std::mt19937_64 transactionRandom{std::random_device{}()};
  uint64_t transactionCount = 0;
  std::vector<Order> orders;
  std::vector<Listener> listeners;
  Purchases::ListenerId nextId = 1;
  std::vector<std::string> catalogue;
  std::unordered_set<std::string> consumed;
  bool nextFails = false;
  int64_t delayUs = Time::SecondsToUs(Purchases::kDefaultDelaySeconds);
  std::string nativeObject;
  std::string nativePackage;
  bool nativeConnected = false;
  std::vector<std::pair<std::string, std::string>> skus;    // product id -> SKU
  std::vector<std::pair<std::string, std::string>> prices;  // SKU -> price text
  std::vector<OwnedPurchase> owned;
  std::string ledgerPath;
  std::string lastMethod, lastText;  // the last native answer
};

constexpr const char* kLedgerHeader = "fruvelle-store-ledger 1";

State& S() {
  static State s;
  return s;
}

bool Live(const Listener& l) {
  return !l.hasOwner || bool(l.owner);
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Plain char may be signed. Without the cast, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// "" when the product may be bought, else why not.
std::string CheckProduct(const State& s, std::string_view id) {
  if (id.empty()) return "no product id";
  if (id.size() > Purchases::kMaxProductIdBytes) return "product id longer than 128 bytes";
  // '#' and '|' separate the fields of native messages, and tabs and line breaks those of the
  // ledger, so an id containing one could not be split out again.
  if (HasControl(id) || id.find_first_of("#|") != std::string_view::npos)
    return "malformed product id";
  if (!s.catalogue.empty() &&
      std::find(s.catalogue.begin(), s.catalogue.end(), id) == s.catalogue.end())
    return "unknown product " + std::string(id);
  return "";
}

// The text under the signature. Line breaks keep the fields apart: WellFormed refuses control
// characters in both ids, so no two accepted receipts with different fields give the same text.
std::string SignedText(const PurchaseReceipt& r) {
  return std::string(kSignatureDomain) + "\n" + r.productId + "\n" + r.transactionId + "\n" +
         std::to_string(r.timestampMs);
}

std::string Sign(const State& s, const PurchaseReceipt& r) {
  return Sha256::Hex(Sha256::Hmac(s.key, SignedText(r)));
}

// The permitted characters leave out '.', '#' and the tab, so a transaction id fits unescaped into
// a token, a native answer and a ledger line.
bool WellFormedTransaction(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Checks only the shape. For the signature that is its length, 64 hex digits for 32 bytes; whether
// it is right is decided in Verify.
bool WellFormed(const PurchaseReceipt& r) {
  return !r.productId.empty() && r.productId.size() <= Purchases::kMaxProductIdBytes &&
         !HasControl(r.productId) && WellFormedTransaction(r.transactionId) &&
         r.signature.size() == 64;
}

// The counter separates ids within a run. It starts again from 0 in the next one, where the random
// part keeps new ids apart from those read from the ledger. Digits are taken from the low end: a
// first draw ending in 0x2f gives "T1-f2...".
std::string NewTransactionId(State& s) {
  static const char kHex[] = "0123456789abcdef";
  uint64_t r = s.transactionRandom();
  std::string id = "T" + std::to_string(++s.transactionCount) + "-";
  for (int i = 0; i < 16; ++i) id.push_back(kHex[(r >> (4 * i)) & 15]);
  return id;
}

void Place(std::string_view productId, bool native) {
  State& s = S();
  ServicePump::Ensure();
  Order o;
  o.productId = std::string(productId);
  o.sku = o.productId;
  // The loop does not stop at a match, so the last entry for an id wins.
  if (native)
    for (const auto& [id, sku] : s.skus)
      if (id == o.productId) o.sku = sku;
  o.startUs = Time::unscaledTimeUs();
  o.native = native;
  o.failure = CheckProduct(s, productId);
  // With a catalogue set, a mapped purchase needs both its product id and its SKU listed.
  if (o.failure.empty() && o.sku != o.productId) o.failure = CheckProduct(s, o.sku);
  if (o.failure.empty() && s.nextFails) o.failure = "the purchase failed";
  // Cleared by every order, even one that already failed for another reason, so the flag never
  // carries over to a later purchase.
  s.nextFails = false;
  s.orders.push_back(std::move(o));
}

// Calls the live listeners in the order they were added. Handlers may add or remove listeners,
// which would invalidate iterators, so the ids are collected first and each is looked up again
// before its call. A listener removed midway is skipped, and one added midway is not called in
// this round.
template <typename F>
void Dispatch(F&& call) {
  State& s = S();
  std::erase_if(s.listeners, [](const Listener& l) { return !Live(l); });
  std::vector<Purchases::ListenerId> ids;
  for (const Listener& l : s.listeners) ids.push_back(l.id);
  for (Purchases::ListenerId id : ids) {
    auto it = std::find_if(s.listeners.begin(), s.listeners.end(),
                           [id](const Listener& l) { return l.id == id; });
    if (it == s.listeners.end() || !Live(*it)) continue;
    // The handler runs from a copy, since it may remove itself or grow the vector and so destroy
    // or move the std::function being executed.
    Listener copy = *it;
    call(copy);
  }
}

void SendNative(const std::string& method, const std::string& text) {
  State& s = S();
  if (s.nativeObject.empty()) return;
  s.lastMethod = method;
  s.lastText = text;
  NativeBridge::Send(s.nativeObject, method, text);
}

bool LedgerField(std::string_view f) {
  return !f.empty() && f.size() <= Purchases::kMaxProductIdBytes && !HasControl(f) &&
         f.find_first_of("#|") == std::string_view::npos;
}

// Rewrites the whole file from the owned list. Signatures are left out, because OpenLedger makes
// them anew. An empty package name is written as "-", since ParseLedgerLine refuses empty fields.
// A failed write is logged and the list in memory stays as it is.
void SaveLedger() {
  State& s = S();
  if (s.ledgerPath.empty()) return;
  std::string text = std::string(kLedgerHeader) + "\n";
  for (const OwnedPurchase& p : s.owned)
    text += std::string(p.acknowledged ? "1" : "0") + "\t" + p.requestedId + "\t" +
            (p.packageName.empty() ? "-" : p.packageName) + "\t" + p.receipt.productId + "\t" +
            p.receipt.transactionId + "\t" + std::to_string(p.receipt.timestampMs) + "\n";
  if (!Files::WriteAtomic(s.ledgerPath, text))
    Log::Error("Purchases: the ledger " + s.ledgerPath + " could not be written");
}

// One ledger line; false when it is damaged.
bool ParseLedgerLine(const std::string& line, OwnedPurchase& p) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) f.push_back(cell);
  if (f.size() != 6 || (f[0] != "0" && f[0] != "1")) return false;
  if (!LedgerField(f[1]) || !LedgerField(f[2]) || !LedgerField(f[3])) return false;
  // At most 18 digits always fit in 64 bits, so the std::stoll below cannot throw.
  if (!WellFormedTransaction(f[4]) || f[5].empty() || f[5].size() > 18 ||
      !std::all_of(f[5].begin(), f[5].end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  p.acknowledged = f[0] == "1";
  p.requestedId = f[1];
  p.packageName = f[2] == "-" ? "" : f[2];
  p.receipt.productId = f[3];
  p.receipt.transactionId = f[4];
  p.receipt.timestampMs = std::stoll(f[5]);
  return true;
}

// Matches by transaction id alone; callers that care about the other fields compare them
// themselves. The pointer is good only until the owned list next changes.
OwnedPurchase* FindOwned(const PurchaseReceipt& r) {
  for (OwnedPurchase& p : S().owned)
    if (p.receipt.transactionId == r.transactionId) return &p;
  return nullptr;
}

void Report(Order& o) {
  State& s = S();
  if (!o.failure.empty()) {
    Log::Info("Purchases: " + (o.productId.empty() ? std::string("(no id)") : o.productId) +
              " failed: " + o.failure);
    if (o.native) {
      SendNative("PayError", o.productId);
      return;
    }
    Dispatch([&](const Listener& l) {
      if (l.failed) l.failed(o.productId, o.failure);
    });
    return;
  }
  PurchaseReceipt r;
  r.productId = o.sku;
  r.transactionId = NewTransactionId(s);
  r.timestampMs = Clock::NowUnixMs();
  // Must come after the other three fields are set, as it signs all of them.
  r.signature = Sign(s, r);
  Log::Info("Purchases: " + r.productId + " completed, transaction " + r.transactionId);
  // Recorded and saved before anyone is told, so if the game dies before its grant, the purchase
  // is still listed as unacknowledged in the next run that opens the ledger.
  s.owned.push_back(OwnedPurchase{r, o.productId, s.nativePackage, false});
  SaveLedger();
  if (o.native) {
    SendNative("GoogleCallBack",
               o.productId + "#" + s.nativePackage + "#" + r.productId + "#" + Purchases::Token(r));
    return;
  }
  Dispatch([&](const Listener& l) {
    if (l.completed) l.completed(r);
  });
}

// Ids start at 1 and are not reused until Reset, so 0 never names a listener.
Purchases::ListenerId Add(Listener l, Component* owner) {
  State& s = S();
  l.id = s.nextId++;
  l.owner = owner;
  l.hasOwner = owner != nullptr;
  s.listeners.push_back(std::move(l));
  return s.listeners.back().id;
}

}  // namespace

void Purchases::Purchase(std::string_view productId) {
  Log::Info("Purchases: buying " + (HasControl(productId) ? std::string("(malformed id)")
                                                          : std::string(productId.substr(0, 128))));
  Place(productId, false);
}

void Purchases::SetNextPurchaseFails(bool fails) {
  S().nextFails = fails;
}

void Purchases::SetDelaySeconds(double seconds) {
  // Negative values and NaN both fail the comparison and become 0, which makes an order due at the
  // next Pump.
  S().delayUs = Time::SecondsToUs(seconds > 0 ? seconds : 0);
}

void Purchases::SetCatalogue(std::vector<std::string> productIds) {
  S().catalogue = std::move(productIds);
}

size_t Purchases::Pending() {
  return S().orders.size();
}

Purchases::ListenerId Purchases::AddCompletedListener(CompletedHandler handler, Component* owner) {
  // Only one of the two handlers is set; Report tests for the empty one before calling.
  Listener l;
  l.completed = std::move(handler);
  return Add(std::move(l), owner);
}

Purchases::ListenerId Purchases::AddFailedListener(FailedHandler handler, Component* owner) {
  Listener l;
  l.failed = std::move(handler);
  return Add(std::move(l), owner);
}

void Purchases::RemoveListener(ListenerId id) {
  std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

void Purchases::SetSigningKey(std::string_view key) {
  // Receipts signed under the former key stop verifying. Set a fixed key before OpenLedger, which
  // signs what it loads with the key current at that moment.
  S().key = key.empty() ? RandomKey() : std::string(key);
}

bool Purchases::Verify(const PurchaseReceipt& receipt) {
  State& s = S();
  if (!WellFormed(receipt)) return false;
  if (!Sha256::ConstantTimeEqual(Sign(s, receipt), receipt.signature)) return false;
  return s.consumed.find(receipt.transactionId) == s.consumed.end();
}

bool Purchases::Consume(const PurchaseReceipt& receipt) {
  if (!Verify(receipt)) return false;
  // Kept apart from the owned list, so a receipt without a record there is still accepted only
  // once.
  S().consumed.insert(receipt.transactionId);
  if (OwnedPurchase* p = FindOwned(receipt)) {
    p->acknowledged = true;
    SaveLedger();
  }
  return true;
}

bool Purchases::Acknowledge(const PurchaseReceipt& receipt) {
  return Consume(receipt);
}

PurchaseState Purchases::StateOf(const PurchaseReceipt& receipt) {
  const OwnedPurchase* p = FindOwned(receipt);
  // Compares the fields with the record but not the signature; that is left to Verify.
  if (!p || p->receipt.productId != receipt.productId ||
      p->receipt.timestampMs != receipt.timestampMs)
    return PurchaseState::Unknown;
  return p->acknowledged ? PurchaseState::Acknowledged : PurchaseState::Purchased;
}

std::string Purchases::PackageOf(const PurchaseReceipt& receipt) {
  const OwnedPurchase* p = FindOwned(receipt);
  return p && p->receipt.productId == receipt.productId ? p->packageName : std::string();
}

std::vector<OwnedPurchase> Purchases::Unacknowledged() {
  std::vector<OwnedPurchase> list;
  for (const OwnedPurchase& p : S().owned)
    if (!p.acknowledged) list.push_back(p);
  return list;
}

bool Purchases::OpenLedger(const std::string& path) {
  State& s = S();
  // Cleared first, so that an empty path leaves the store in memory only, with no purchases from
  // the earlier ledger.
  s.ledgerPath.clear();
  s.owned.clear();
  if (path.empty()) return true;
  std::string text;
  bool ok = true;
  if (Files::Exists(path)) {
    std::string error;
    // Reads at most 4 MiB (4 << 20 bytes).
    ok = Files::Read(path, &text, &error, 4u << 20);
    // Lines are gathered here first, so one damaged line means that nothing is loaded instead of
    // half a ledger.
    std::vector<OwnedPurchase> owned;
    std::stringstream in(text);
    std::string line;
    if (ok && (!std::getline(in, line) || line != kLedgerHeader)) ok = false;
    while (ok && std::getline(in, line)) {
      OwnedPurchase p;
      if (!ParseLedgerLine(line, p))
        ok = false;
      else
        owned.push_back(std::move(p));
    }
    if (ok) {
      for (OwnedPurchase& p : owned) {
        p.receipt.signature = Sign(s, p.receipt);  // this run's key
        // Without this, a purchase acknowledged in an earlier run would verify again under its new
        // signature and could be granted twice.
        if (p.acknowledged) s.consumed.insert(p.receipt.transactionId);
        s.owned.push_back(std::move(p));
      }
    } else {
      Log::Error("Purchases: the ledger " + path + " is damaged; set aside");
      std::error_code ec;
      std::filesystem::rename(path, path + ".damaged", ec);
    }
  }
  // Set even after damage, so that the next save starts a new ledger at the same path.
  s.ledgerPath = path;
  return ok;
}

size_t Purchases::CompletePendingNow() {
  State& s = S();
  // Moves the start back by the full delay, so Pump finds each order due. Nothing is reported from
  // here.
  for (Order& o : s.orders) o.startUs = Time::unscaledTimeUs() - s.delayUs;
  return s.orders.size();
}

bool Purchases::ReplayLastAnswer() {
  State& s = S();
  if (s.lastMethod.empty() || s.nativeObject.empty()) return false;
  // Sends the stored text as it was: no order, receipt or ledger entry is made, so a repeated
  // answer carries the same transaction id.
  NativeBridge::Send(s.nativeObject, s.lastMethod, s.lastText);
  return true;
}

bool Purchases::NativeBridgeConnected() {
  return S().nativeConnected;
}

void Purchases::SetNativeSkus(std::vector<std::pair<std::string, std::string>> idToSku) {
  S().skus = std::move(idToSku);
}

void Purchases::SetPriceList(std::vector<std::pair<std::string, std::string>> skuPrice) {
  S().prices = std::move(skuPrice);
}

bool Purchases::SendPriceList() {
  State& s = S();
  if (!s.nativeConnected || s.prices.empty()) return false;
  std::string text;
  // The separator goes before each entry but the first: a at 1 and b at 2 give "a#1|b#2".
  for (const auto& [sku, price] : s.prices) text += (text.empty() ? "" : "|") + sku + "#" + price;
  return NativeBridge::Send(s.nativeObject, "CommodityPricesSave", text);
}

std::string Purchases::Token(const PurchaseReceipt& receipt) {
  return receipt.transactionId + "." + std::to_string(receipt.timestampMs) + "." +
         receipt.signature;
}

std::optional<PurchaseReceipt> Purchases::FromToken(std::string_view productId,
                                                    std::string_view token) {
  // Exactly two dots are required. In "T1-ab.1700.<signature>" they are at 5 and 10, so the stamp
  // is the 4 characters from 6.
  size_t a = token.find('.');
  if (a == std::string_view::npos) return std::nullopt;
  size_t b = token.find('.', a + 1);
  if (b == std::string_view::npos || token.find('.', b + 1) != std::string_view::npos)
    return std::nullopt;
  PurchaseReceipt r;
  r.productId = std::string(productId);
  r.transactionId = std::string(token.substr(0, a));
  std::string_view stamp = token.substr(a + 1, b - a - 1);
  // Digits only, because from_chars would also take a minus sign. A number too large for 64 bits
  // is caught below by its error code.
  if (stamp.empty() ||
      !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), r.timestampMs);
  if (ec != std::errc() || end != stamp.data() + stamp.size()) return std::nullopt;
  r.signature = std::string(token.substr(b + 1));
  if (!WellFormed(r)) return std::nullopt;
  return r;
}

void Purchases::ConnectNativeBridge(std::string_view objectName, std::string_view packageName) {
  State& s = S();
  s.nativeObject = std::string(objectName);
  s.nativePackage = std::string(packageName);
  s.nativeConnected = true;
  NativeBridge::SetCallHandler("BuyProduct", [](const std::vector<std::string>& args) {
    // A call without arguments still places an order, with an empty id, so it is answered with
    // "PayError". The returned text is empty because the outcome follows later as a message.
    Place(args.empty() ? std::string_view() : std::string_view(args[0]), true);
    return std::string();
  });
}

void Purchases::Pump() {
  State& s = S();
  if (s.orders.empty()) return;
  const int64_t now = Time::unscaledTimeUs();
  // With a delay of 500000, an order started at 1000000 is due from 1500000 on. Both lists keep
  // the order of asking.
  std::vector<Order> due;
  std::vector<Order> waiting;
  for (Order& o : s.orders) {
    if (now < o.startUs) o.startUs = now;  // the clock was reset under us: start again
    (now - o.startUs >= s.delayUs ? due : waiting).push_back(std::move(o));
  }
  // Must happen before reporting: a handler may start another purchase, which appends to the
  // orders. That one then waits for a later Pump, even with no delay.
  s.orders.swap(waiting);
  for (Order& o : due) Report(o);
}

void Purchases::Reset() {
  // Assigns over the same object, so references from S() stay valid. The ledger path goes too: the
  // file stays on disk, but later purchases are not saved until OpenLedger is called again.
  S() = State();
}

}  // namespace engine
