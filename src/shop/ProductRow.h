#pragma once
// A product row of "PayGold" (or "PayGoldChina") read whole: every cell the grant uses parsed
// up front, so a damaged row refuses the grant before anything is given.

#include <optional>
#include <string>
#include <string_view>

class ConfigTable;

struct ProductRow {
  std::string id;
  float money = 0;  // the price
  int gold = 0;
  std::string sku;         // "GooglePay" ("PayGold" only)
  std::string isActivity;  // the text; "0" for none
  int activity = 0;        // isActivity parsed
  int spoon = 0, dropper = 0, brush = 0, cream = 0, xipai = 0;
  int cngb = 0, xiaotili = 0, datili = 0, play1 = 0, play2 = 0, play3 = 0;  // China columns
  float unlimitedlives = 0;  // > 0: whole lives; < 0: hours of unlimited lives
  std::string pid;           // China payment id ("PayGoldChina" only)
};

// The row of `id`; nothing (with `error` set) when there is no such row or a cell the grant
// reads does not parse: a missing or non-numeric number, a negative count, a fractional
// positive "unlimitedlives". Columns a table does not have read as 0 (the China columns in
// "PayGold").
std::optional<ProductRow> ReadProductRow(const ConfigTable& table, std::string_view id,
                                         std::string* error);

// Checks every row of a loaded product table as ReadProductRow does; throws TableError naming
// the table, the line and the row. Start-up calls it for "PayGold" and "PayGoldChina".
void CheckProductTable(const ConfigTable& table);
