// The shop's parsers of outside input. The first byte picks one, the rest is its text:
//   0  a "GoogleCallBack" answer ("id#package#sku#token") through the purchase gate: no text
//      made up without the store grants anything;
//   1  the store's price list ("sku#price|..."): no empty key, at most one price a piece;
//   2  the ads plug-in's answer ("kind,value"): a refused text changes no flag;
//   3  the stand-in store's ledger file: at most one purchase a line;
//   4  a product table: a row that reads has whole positive lives.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/services/Purchases.h"
#include "foundation/AdsManager.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/TableError.h"
#include "foundation/UserManager.h"
#include "shop/PayManager.h"
#include "shop/ProductRow.h"

namespace {

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.emplace_back(text.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static PayManager* pay = [] {
    DataManager& dm = DataManager::Instance();
    dm.dDataPayGold = dm.LoadData("", "PayGold", false, "");
    return engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
  }();
  static AdsManager* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  if (size == 0) return 0;
  const int which = data[0] % 5;
  const std::string text(fuzz::Text(data + 1, size - 1));
  switch (which) {
    case 0: {
      const int gold = UserManager::Instance().getGold();
      const std::vector<std::string> f = Split(text, '#');
      pay->GoogleCallBack(text);
      pay->StopAllRoutines();  // no frame runs here: the grant waits for none
      if (f.size() == 4)
        if (auto receipt = engine::Purchases::FromToken(f[2], f[3]))
          fuzz::Expect(!pay->GrantVerifiedPurchase(f[0], f[1], *receipt),
                       "a made-up receipt was granted");
      fuzz::Expect(UserManager::Instance().getGold() == gold, "gold came from a made-up answer");
      break;
    }
    case 1: {
      pay->CommodityPricesSave(text);
      const auto& prices = DataManager::Instance().CommodityPricesDic;
      fuzz::Expect(prices.size() <= Split(text, '|').size(), "more prices than pieces");
      for (const auto& [sku, price] : prices) {
        fuzz::Expect(!sku.empty(), "an empty SKU");
        fuzz::Expect(price.find('#') == std::string::npos, "a price holding '#'");
      }
      break;
    }
    case 2: {
      ads->bOpenVideo = ads->bCheckShowIcon = false;
      ads->bOpenVideoAward = true;
      AdsManager::bIsVideoAd = false;
      const bool ok = ads->invokeMetaCallback(text);
      fuzz::Expect(!AdsManager::bIsVideoAd, "a video flag set with no request");
      if (!ok) fuzz::Expect(ads->bOpenVideoAward, "a refused answer changed a flag");
      break;
    }
    case 3: {
      const std::filesystem::path path =
          std::filesystem::temp_directory_path() / "fruvelle-fuzz-ledger.txt";
      {
        std::ofstream out(path, std::ios::binary);
        out << text;
      }
      engine::Purchases::Reset();
      engine::Purchases::OpenLedger(path.string());
      fuzz::Expect(engine::Purchases::Unacknowledged().size() <= Split(text, '\n').size(),
                   "more purchases than lines");
      engine::Purchases::OpenLedger("");
      std::error_code ec;
      std::filesystem::remove(path, ec);
      std::filesystem::remove(path.string() + ".damaged", ec);
      break;
    }
    case 4: {
      try {
        const ConfigTable table = ConfigTable::Parse(text, "Data/PayGold");
        for (const ConfigTable::Row& row : table)
          if (auto p = ReadProductRow(table, row.key(), nullptr))
            fuzz::Expect(
                p->unlimitedlives <= 0 || std::floor(p->unlimitedlives) == p->unlimitedlives,
                "a fractional number of lives read");
        CheckProductTable(table);
      } catch (const TableError&) {
      }
      break;
    }
  }
  fuzz::DropLog();
  return 0;
}
