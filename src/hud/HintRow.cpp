/*
 * Turns one table row into a checked HintRow. ReadHintRow returns early with `error` filled at the
 * first check that fails, so `ok` is set on the last path alone. Split cuts the list cells and
 * Seconds parses each time; the lists are then trimmed to one length, so one index serves all
 * three.
 */
#include "hud/HintRow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/ConfigTable.h"

namespace {

// Gives at least one entry: an empty cell yields one empty string, and "a||b" yields "a", "" and
// "b", so later entries keep their positions.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

bool Seconds(const std::string& text, float& out) {
  float v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // The fixed format takes no exponent: "1e2" stops at the "e" and fails the end test, as "1.5s"
  // does.
  const auto [end, error] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (error != std::errc() || end != last || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

}  // namespace

HintRow ReadHintRow(const ConfigTable& table, int level, size_t templates) {
  HintRow row;
  const std::string key = std::to_string(level);
  const std::string where = "GameGuide row " + key + ": ";
  const ConfigTable::Row* r = table.Find(key);
  if (!r) {
    row.error = where + "no such row";
    return row;
  }
  for (const char* column : {"Number", "Animation", "Explain", "ATime"})
    if (!r->Contains(column)) {
      row.error = where + "no column \"" + column + "\"";
      return row;
    }
  const std::string& number = (*r)["Number"];
  int n = -1;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  // With 3 templates "2" passes, while "3", "-1", "2x" and an empty cell fail.
  if (error != std::errc() || end != number.data() + number.size() || n < 0 ||
      size_t(n) >= templates) {
    row.error = where + "\"Number\" " + number + " names no demonstration (0 to " +
                std::to_string(templates) + " - 1)";
    return row;
  }
  row.Number = n;
  row.ANames = Split((*r)["Animation"]);
  row.Explains = Split((*r)["Explain"]);
  const std::vector<std::string> times = Split((*r)["ATime"]);
  for (const std::string& t : times) {
    float v = 0;
    if (!Seconds(t, v)) {
      row.error = where + "\"ATime\" " + t + " is not a time in seconds";
      return row;
    }
    row.ATimes.push_back(v);
  }
  const size_t n3 = std::min({row.ANames.size(), row.Explains.size(), row.ATimes.size()});
  row.ANames.resize(n3);
  row.Explains.resize(n3);
  row.ATimes.resize(n3);
  // An empty "Animation" cell still counts as one entry, so the first name is tested too.
  if (n3 == 0 || row.ANames[0].empty()) {
    row.error = where + "no clip";
    return row;
  }
  row.ok = true;
  return row;
}
