#pragma once
// A configuration table: rows by key, in file order, each row a set of text cells by column
// name. Values stay text; readers convert them.
//
// The text format of a table resource "Data/<name>":
//   - the text is cut into lines at every line feed; empty lines count; a carriage return stays
//     at the end of the line's last cell;
//   - line 0 is free text and ignored;
//   - line 1 is the header, cut at every comma: cells 0 to n - 2 are the column names (cell 0
//     names the key column and is not used), the last cell is ignored;
//   - every later line is a row: with m cells, cell 0 is the key and cells 1 to m - 2 go to the
//     columns 1 to m - 2 of the header; the last cell is ignored (rows end with a comma);
//   - no quoting, escaping or trimming: a cell is exactly the text between two commas.
// So a final line feed gives one last row with the key "" and no columns, and a row shorter
// than the header simply lacks the columns it does not reach.
//
// Errors (TableError, naming the resource and the line): no header line, a repeated row key,
// a row that reaches a repeated column name of the header, a row with more cells than the
// header. Lookups of a missing row or column raise TableLookupError.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ConfigTable {
 public:
  // Text keys looked up by string_view without copies.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <typename V>
  using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

  // The column names of a header and where each first stands.
  struct Header {
    std::string resource;
    std::vector<std::string> names;  // names[j] for header cells j = 0 .. n - 2
    TextMap<size_t> index;           // name -> first j >= 1
    size_t firstRepeat = 0;          // the first j >= 1 whose name stands earlier (0: none)
  };

  class Row {
   public:
    const std::string& key() const { return key_; }
    // The value of a column; TableLookupError when the row lacks it.
    const std::string& operator[](std::string_view column) const;
    // Null when the row lacks the column.
    const std::string* Find(std::string_view column) const;
    bool Contains(std::string_view column) const { return Find(column) != nullptr; }
    // Columns in header order: the row has columns 0 .. size() - 1.
    size_t size() const { return values_.size(); }
    const std::string& columnName(size_t i) const { return header_->names[i + 1]; }
    const std::string& value(size_t i) const { return values_[i]; }

   private:
    friend class ConfigTable;
    std::shared_ptr<const Header> header_;
    std::string key_;
    std::vector<std::string> values_;  // values of header columns 1 .. size()
  };

  ConfigTable() = default;

  // Parses `text` as the table resource `resource` ("Data/GameObj"); throws TableError.
  static ConfigTable Parse(std::string_view text, std::string resource);

  const std::string& name() const { return name_; }
  // Whether the table was parsed (a default-constructed table is empty and unloaded).
  bool loaded() const { return header_ != nullptr; }
  // The parsed header the rows share: one per Parse, shared by copies (whose rows are the same),
  // so a holder of it can tell whether a table still has the contents it read.
  const std::shared_ptr<const Header>& header() const { return header_; }

  // The row of a key; TableLookupError when there is none.
  const Row& operator[](std::string_view key) const;
  // Null when there is no such row.
  const Row* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Rows in file order.
  std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
  std::vector<Row>::const_iterator end() const { return rows_.end(); }
  const Row& row(size_t i) const { return rows_[i]; }

  // Cell conversions for readers: a decimal integer (32-bit) or a decimal number, with
  // optional white space around it and an optional sign. std::invalid_argument naming the text
  // when it is not one.
  static int ToInt(std::string_view text);
  static float ToFloat(std::string_view text);

  // The header's column names after the key column, in order (repeats included).
  std::vector<std::string> columns() const;
  // Whether some header cell names this column.
  bool HasColumn(std::string_view column) const;

 private:
  std::string name_;
  std::shared_ptr<const Header> header_;
  std::vector<Row> rows_;
  TextMap<size_t> index_;
};
