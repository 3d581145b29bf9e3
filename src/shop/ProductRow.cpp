/*
 * Turns one row of a product table into a ProductRow and refuses the row as a whole when a needed
 * cell is missing or malformed. ReadProductRow finds the row, decides from the table's columns
 * which edition it belongs to, and passes the cells through Cell and Count, which report the first
 * problem as text. CheckProductTable runs the same reading over a whole table and turns that text
 * into an exception, so the start-up check and the purchase follow one set of rules.
 */
#include "shop/ProductRow.h"

#include <cmath>
#include <stdexcept>

#include "foundation/ConfigTable.h"
#include "foundation/TableError.h"

namespace {

// A cell as a number; a missing column reads as 0 when `optional`.
bool Cell(const ConfigTable::Row& row, const char* column, bool optional, float* out,
          std::string* error) {
  const std::string* v = row.Find(column);
  if (!v) {
    if (optional) {
      *out = 0;
      return true;
    }
    *error = "no column \"" + std::string(column) + "\"";
    return false;
  }
  try {
    *out = ConfigTable::ToFloat(*v);
  } catch (const std::invalid_argument&) {
    *error = "column \"" + std::string(column) + "\": \"" + *v + "\" is not a number";
    return false;
  }
  // Text can parse to infinity or NaN without an exception; both are refused, since later
  // comparisons with NaN would silently be false.
  if (!std::isfinite(*out)) {
    *error = "column \"" + std::string(column) + "\": \"" + *v + "\" is not a number";
    return false;
  }
  return true;
}

// Like Cell, but for whole numbers, and a negative value is refused as well.
bool Count(const ConfigTable::Row& row, const char* column, bool optional, int* out,
           std::string* error) {
  const std::string* v = row.Find(column);
  if (!v) {
    if (optional) {
      *out = 0;
      return true;
    }
    *error = "no column \"" + std::string(column) + "\"";
    return false;
  }
  try {
    *out = ConfigTable::ToInt(*v);
  } catch (const std::invalid_argument&) {
    *error = "column \"" + std::string(column) + "\": \"" + *v + "\" is not a whole number";
    return false;
  }
  if (*out < 0) {
    *error = "column \"" + std::string(column) + "\": " + *v + " is negative";
    return false;
  }
  return true;
}

}  // namespace

std::optional<ProductRow> ReadProductRow(const ConfigTable& table, std::string_view id,
                                         std::string* error) {
  std::string scratch;
  // Callers may pass no error string; the messages then go to a local one, and the code below need
  // not test for null.
  std::string& err = error ? *error : scratch;
  const ConfigTable::Row* row = table.Find(id);
  if (!row) {
    err = "no row \"" + std::string(id) + "\" in " + table.name();
    return std::nullopt;
  }
  // The "pid" column marks the China table. It is looked up in the table, not the row, so every
  // row of a table is held to the same rules.
  const bool china = table.HasColumn("pid");
  ProductRow p;
  p.id = std::string(id);
  if (!Cell(*row, "money", false, &p.money, &err) || !Count(*row, "Gold", false, &p.gold, &err))
    return std::nullopt;
  if (const std::string* sku = row->Find("GooglePay")) p.sku = *sku;
  if (const std::string* pid = row->Find("pid")) p.pid = *pid;
  // The China table may lack "isActivity": the text then stays "0" and `activity` keeps its
  // default 0. In the other table the column is required.
  p.isActivity = "0";
  if (const std::string* act = row->Find("isActivity")) {
    p.isActivity = *act;
    try {
      p.activity = ConfigTable::ToInt(*act);
    } catch (const std::invalid_argument&) {
      err = "column \"isActivity\": \"" + *act + "\" is not a whole number";
      return std::nullopt;
    }
  } else if (!china) {
    err = "no column \"isActivity\"";
    return std::nullopt;
  }
  // The five boosters are required in both tables. The other six columns are required only in the
  // China table; elsewhere a missing one reads as 0, but one that is present must still parse.
  struct {
    const char* column;
    int* field;
    bool optional;
  } counts[] = {{"spoon", &p.spoon, false},        {"dropper", &p.dropper, false},
                {"brush", &p.brush, false},        {"cream", &p.cream, false},
                {"xipai", &p.xipai, false},        {"cngb", &p.cngb, !china},
                {"xiaotili", &p.xiaotili, !china}, {"datili", &p.datili, !china},
                {"play1", &p.play1, !china},       {"play2", &p.play2, !china},
                {"play3", &p.play3, !china}};
  for (auto& c : counts)
    if (!Count(*row, c.column, c.optional, c.field, &err)) return std::nullopt;
  if (!Cell(*row, "unlimitedlives", false, &p.unlimitedlives, &err)) return std::nullopt;
  // Only positive values must be whole, because they count lives: 2.5 is refused, while -0.5
  // passes as half an hour.
  if (p.unlimitedlives > 0 && std::floor(p.unlimitedlives) != p.unlimitedlives) {
    err = "column \"unlimitedlives\": " + (*row)["unlimitedlives"] + " lives is no whole number";
    return std::nullopt;
  }
  if (p.unlimitedlives > 1000000 || p.unlimitedlives < -100000) {
    err = "column \"unlimitedlives\": " + (*row)["unlimitedlives"] + " is out of range";
    return std::nullopt;
  }
  return p;
}

void CheckProductTable(const ConfigTable& table) {
  // A table that is not loaded is skipped without an error.
  if (!table.loaded()) return;
  for (size_t i = 0; i < table.size(); ++i) {
    const ConfigTable::Row& row = table.row(i);
    if (row.key().empty()) continue;  // the row after a final line feed
    std::string error;
    if (!ReadProductRow(table, row.key(), &error))
      throw TableError(table.name(), int(i) + 3, "row \"" + row.key() + "\": " + error);
  }
}
