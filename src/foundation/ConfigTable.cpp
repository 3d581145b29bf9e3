/*
 * Turns comma-separated text into rows found by key and converts single cells to numbers on
 * request. Parse checks the bytes, cuts the lines, builds one Header that the rows share and fills
 * each row by position. A lookup goes from the column name through the header's index to a place
 * in the row's values. The Find methods answer a missing row or column with null, while the
 * bracket operators throw.
 */
#include "foundation/ConfigTable.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Utf8.h"
#include "foundation/TableError.h"
#include "foundation/TableLookupError.h"

namespace {

// Cuts `text` at every `sep`; n separators give n + 1 pieces (empty pieces kept).
std::vector<std::string_view> Split(std::string_view text, char sep) {
  // The pieces are views into the text, which must outlive them. An empty text gives one empty
  // piece, so the result is never empty and cells[0] exists for each line.
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Shows a carriage return as \r, because the last cell of a line may keep one and it would be
// invisible in an error message.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\r')
      out += "\\r";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

std::string_view TrimSpace(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// The number must fill the whole trimmed text: " +12\r" gives 12, while "12.5" is refused at the
// dot and a value beyond 32 bits through ec.
int ConfigTable::ToInt(std::string_view text) {
  std::string_view s = TrimSpace(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw std::invalid_argument(Quoted(text) + " is not a whole number");
  return value;
}

float ConfigTable::ToFloat(std::string_view text) {
  std::string_view s = TrimSpace(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars also reads "inf" and "nan" as numbers; isfinite refuses them.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
    throw std::invalid_argument(Quoted(text) + " is not a number");
  return value;
}

const std::string& ConfigTable::Row::operator[](std::string_view column) const {
  if (const std::string* v = Find(column)) return *v;
  throw TableLookupError("row " + Quoted(key_) + " of " + header_->resource + " has no column " +
                         Quoted(column));
}

const std::string* ConfigTable::Row::Find(std::string_view column) const {
  auto it = header_->index.find(column);
  // The index holds header positions from 1 and values_ starts with column 1, hence the minus 1. A
  // row with two values has columns 1 and 2, and a column at position 3 gives null.
  if (it == header_->index.end() || it->second > values_.size()) return nullptr;
  return &values_[it->second - 1];
}

const ConfigTable::Row& ConfigTable::operator[](std::string_view key) const {
  if (const Row* r = Find(key)) return *r;
  throw TableLookupError((name_.empty() ? std::string("the table") : name_) + " has no row " +
                         Quoted(key));
}

const ConfigTable::Row* ConfigTable::Find(std::string_view key) const {
  // The index keeps row numbers, not pointers, so it stays right while rows_ grows and when the
  // table is copied.
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &rows_[it->second];
}

std::vector<std::string> ConfigTable::columns() const {
  // names[0] belongs to the key column and is left out.
  if (!header_ || header_->names.size() < 2) return {};
  return {header_->names.begin() + 1, header_->names.end()};
}

bool ConfigTable::HasColumn(std::string_view column) const {
  // The key column is not in the index, so its name gives false unless a later column bears it
  // too.
  return header_ && header_->index.find(column) != header_->index.end();
}

namespace {

// A table's text is UTF-8 without NUL bytes (a file cut off or overwritten mid-row is not).
void CheckText(std::string_view text, const std::string& resource) {
  int line = 1;
  size_t lineStart = 0;
  for (size_t pos = 0; pos < text.size();) {
    // Written out only for an error: every byte of every table passes here.
    auto where = [&] { return " (byte " + std::to_string(pos - lineStart + 1) + " of the line)"; };
    if (text[pos] == '\0')
      throw TableError(resource, line, "holds a NUL byte" + where() + ": the file is damaged");
    char32_t cp = 0;
    const size_t next = engine::Utf8::Next(text, pos, &cp);
    // The decoder gives the replacement character for broken bytes, but a text may also hold that
    // character itself; its own three bytes are therefore let through.
    if (cp == engine::Utf8::kReplacement && text.substr(pos, next - pos) != "\xEF\xBF\xBD")
      throw TableError(
          resource, line,
          "is not valid UTF-8 text" + where() + ": the file is damaged or not saved as UTF-8");
    if (text[pos] == '\n') {
      ++line;
      lineStart = next;
    }
    pos = next;
  }
}

}  // namespace

ConfigTable ConfigTable::Parse(std::string_view text, std::string resource) {
  // This comes before the cutting: in valid UTF-8 no byte of a longer character equals a comma or
  // a line feed, so splitting by bytes cannot break a character.
  CheckText(text, resource);
  ConfigTable table;
  table.name_ = resource;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.size() < 2)
    throw TableError(resource, 0,
                     "the header line (line 2) is missing: line 1 is a description, line 2 "
                     "names the columns");

  auto header = std::make_shared<Header>();
  header->resource = resource;
  std::vector<std::string_view> headCells = Split(lines[1], ',');
  const size_t n = headCells.size();
  // The last cell is left out: "id,name,price," cuts into four cells and gives three names.
  for (size_t j = 0; j + 1 < n; ++j) {
    header->names.emplace_back(headCells[j]);
    if (j == 0) continue;
    // emplace keeps the first position of a repeated name. For "id,a,b,a," the name a stays at 1
    // and firstRepeat becomes 3.
    if (!header->index.emplace(header->names.back(), j).second && header->firstRepeat == 0)
      header->firstRepeat = j;
  }
  table.header_ = header;

  table.rows_.reserve(lines.size() - 2);
  for (size_t i = 2; i < lines.size(); ++i) {
    const int lineNo = int(i) + 1;
    std::vector<std::string_view> cells = Split(lines[i], ',');
    const size_t m = cells.size();
    Row row;
    row.header_ = header;
    row.key_ = std::string(cells[0]);
    // A row of one or two cells has a key and no values; the test also keeps the unsigned m - 2
    // from wrapping.
    if (m >= 3) {
      const size_t last = m - 2;  // the last column this row fills
      // A row that ends before the repeated column is accepted: with firstRepeat 3, last may be at
      // most 2.
      if (header->firstRepeat != 0 && last >= header->firstRepeat)
        throw TableError(resource, lineNo,
                         "row " + Quoted(row.key_) + " reaches the column " +
                             Quoted(header->names[header->firstRepeat]) +
                             " a second time: the header names it twice");
      // With m no larger than n, last stays within the header's names, which columnName relies on.
      if (m > n)
        throw TableError(resource, lineNo,
                         "row " + Quoted(row.key_) + " has " + std::to_string(m) +
                             " cells, more than the " + std::to_string(n) + " of the header line");
      row.values_.reserve(last);
      for (size_t j = 1; j <= last; ++j) row.values_.emplace_back(cells[j]);
    }
    // rows_.size() is the place this row is about to take, so the key goes into the index before
    // the row is appended. One empty key is accepted, a second is refused.
    if (!table.index_.emplace(row.key_, table.rows_.size()).second)
      throw TableError(resource, lineNo,
                       "the row key " + Quoted(row.key_) + " is there twice" +
                           (row.key_.empty() ? " (an empty line, or a line feed at the end)" : ""));
    table.rows_.push_back(std::move(row));
  }
  return table;
}
