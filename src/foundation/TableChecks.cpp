#include "foundation/TableChecks.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/TableError.h"
#include "shop/ProductRow.h"

namespace {

struct IntRule {
  const char* column;
  int low, high;
  bool emptyAllowed;
};

struct TableRules {
  const ConfigTable DataManager::*table;
  std::vector<IntRule> ints;
  std::vector<const char*> flags;  // "Y" or "N"
  bool nextLevelInTable = false;   // "nextlevel": "" or a key of the same table
};

// Line of a row: line 1 describes the table, line 2 is its header.
int LineOf(const ConfigTable& table, const ConfigTable::Row& row) {
  return int(&row - &table.row(0)) + 3;
}

[[noreturn]] void Fail(const ConfigTable& table, const ConfigTable::Row& row, const char* column,
                       const std::string& what) {
  throw TableError(table.name(), LineOf(table, row),
                   "row \"" + row.key() + "\", column \"" + column + "\": " + what);
}

const std::vector<TableRules>& Rules() {
  static const std::vector<TableRules> rules = {
      {&DataManager::dDataGameObj,
       {{"type", 0, 99, false}, {"specialtype", 0, 999, true}, {"shape", 1, 12, false}},
       {"bshadow", "effectsub", "remove", "move", "iscanmovedown", "effectround", "removebyeffect",
        "removebyskill", "hintRemove", "shuffle"},
       true},
      {&DataManager::dDataGameTop,
       {{"type", 1, 99, false}},
       {"iseffect", "isground", "shuffle", "downmove", "downremove"}},
      {&DataManager::dDataGameBarrier, {{"type", 0, 99, false}}, {"iseffect", "gather"}, true},
      {&DataManager::dDataGameSub, {}, {"isnull", "ismovedown"}},
      {&DataManager::dDataIce,
       {{"resType", 0, 99, false}, {"shape", 1, 99, false}, {"direction", 0, 3, false}},
       {}},
      {&DataManager::dDataGameTransfer,
       {{"function", 0, 9, false}, {"resType", 0, 9, false}, {"type", 1, 99, false}},
       {}},
      {&DataManager::dDataChallenge, {{"number", 1, 1000000, false}}, {}},
      // The China star boxes: a box needs at least one star.
      {&DataManager::dDataWinStartReward,
       {{"istart", 1, 1000000, false}, {"istartcount", 0, 100000000, false}},
       {}},
      {&DataManager::dDataBuyDaojuChina,
       {{"iCount", 1, 1000000, false},
        {"iconid", 0, 199, false},
        {"price", 0, 100000000, false},
        {"price1", 0, 100000000, false}},
       {}},
      // What a China product grants: every grant column a whole number, so that a purchase is
      // never granted in part.
      {&DataManager::dDataPayGoldChina,
       {{"Gold", 0, 100000000, true},
        {"money", 0, 100000000, true},
        {"cngb", 0, 100000000, true},
        {"xiaotili", 0, 1000000, true},
        {"datili", 0, 1000000, true},
        {"play1", 0, 1000000, true},
        {"play2", 0, 1000000, true},
        {"play3", 0, 1000000, true},
        {"spoon", 0, 1000000, true},
        {"dropper", 0, 1000000, true},
        {"brush", 0, 1000000, true},
        {"cream", 0, 1000000, true},
        {"xipai", 0, 1000000, true},
        {"unlimitedlives", -10000, 10000, true}},
       {}},
  };
  return rules;
}

void CheckRow(const ConfigTable& table, const ConfigTable::Row& row, const TableRules& rules) {
  for (const IntRule& r : rules.ints) {
    const std::string* v = row.Find(r.column);
    if (!v || (v->empty() && r.emptyAllowed)) continue;  // a short row lacks it (readers log)
    int n = 0;
    try {
      n = ConfigTable::ToInt(*v);
    } catch (const std::invalid_argument&) {
      Fail(table, row, r.column, "\"" + *v + "\" is not a whole number");
    }
    if (n < r.low || n > r.high)
      Fail(table, row, r.column,
           std::to_string(n) + " is out of range (" + std::to_string(r.low) + " to " +
               std::to_string(r.high) + ")");
  }
  for (const char* column : rules.flags) {
    const std::string* v = row.Find(column);
    if (v && *v != "Y" && *v != "N") Fail(table, row, column, "\"" + *v + "\" is neither Y nor N");
  }
  if (rules.nextLevelInTable)
    if (const std::string* next = row.Find("nextlevel");
        next && !next->empty() && !table.Contains(*next))
      Fail(table, row, "nextlevel", "\"" + *next + "\" is no row of the table");
}

// The rows the rules build on, where the table has them: the six plain colours are the kinds 1
// to 6 (a colour of another kind breaks matching and the goals), and the plain cell "X" holds a
// piece that falls (otherwise no start board can be made).
void CheckNeededRows(const DataManager& dm) {
  const ConfigTable& obj = dm.dDataGameObj;
  const char* colours[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6 && obj.loaded(); ++i) {
    const ConfigTable::Row* row = obj.Find(colours[i]);
    const std::string* type = row ? row->Find("type") : nullptr;
    if (type && ConfigTable::ToInt(*type) != i + 1)
      Fail(obj, *row, "type",
           *type + ": the plain colour " + colours[i] + " is kind " + std::to_string(i + 1));
  }
  const ConfigTable& sub = dm.dDataGameSub;
  if (const ConfigTable::Row* plain = sub.loaded() ? sub.Find("X") : nullptr) {
    if (const std::string* v = plain->Find("isnull"); v && *v != "N")
      Fail(sub, *plain, "isnull", "the plain cell must be N");
    if (const std::string* v = plain->Find("ismovedown"); v && *v != "Y")
      Fail(sub, *plain, "ismovedown", "the plain cell must be Y");
  }
}

// The star boxes' reward cells: empty, "0", or an item id and a count joined by "|".
void CheckStarBoxRewards(const DataManager& dm) {
  const ConfigTable& t = dm.dDataWinStartReward;
  if (!t.loaded()) return;
  for (const ConfigTable::Row& row : t) {
    if (row.key().empty()) continue;
    for (const char* column : {"reward1", "reward2", "reward3"}) {
      const std::string* v = row.Find(column);
      if (!v || v->empty() || *v == "0") continue;
      const size_t bar = v->find('|');
      bool ok = bar != std::string::npos;
      if (ok) {
        try {
          ok = ConfigTable::ToInt(v->substr(0, bar)) > 0 &&
               ConfigTable::ToInt(v->substr(bar + 1)) > 0;
        } catch (const std::invalid_argument&) {
          ok = false;
        }
      }
      if (!ok) Fail(t, row, column, "\"" + *v + "\" is not an item id and a count joined by |");
    }
  }
}

// Every China product is also a row of "PayGold", where a completed purchase reads its price:
// one that is not would be paid for and then granted nothing.
void CheckChinaProducts(const DataManager& dm) {
  const ConfigTable& china = dm.dDataPayGoldChina;
  if (!china.loaded() || !dm.dDataPayGold.loaded()) return;
  for (const ConfigTable::Row& row : china) {
    if (row.key().empty()) continue;
    if (!dm.dDataPayGold.Contains(row.key()))
      Fail(china, row, "product", "\"" + row.key() + "\" is no row of PayGold");
  }
}

}  // namespace

void CheckTableColumns(const DataManager& dm) {
  for (const TableRules& rules : Rules()) {
    const ConfigTable& table = dm.*rules.table;
    if (!table.loaded()) continue;
    for (const ConfigTable::Row& row : table) {
      if (row.key().empty()) continue;  // the row after a final line feed
      CheckRow(table, row, rules);
    }
  }
  CheckNeededRows(dm);
  CheckProductTable(dm.dDataPayGold);
  CheckProductTable(dm.dDataPayGoldChina);
  CheckStarBoxRewards(dm);
  CheckChinaProducts(dm);
}
