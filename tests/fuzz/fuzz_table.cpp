// The configuration table parser: a TableError naming the resource, or a table whose rows keep
// to its header; the cell conversions fail only with std::invalid_argument.
#include <stdexcept>

#include "FuzzSupport.h"
#include "foundation/ConfigTable.h"
#include "foundation/TableError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  ConfigTable table;
  try {
    table = ConfigTable::Parse(fuzz::Text(data, size), "Data/Fuzz");
  } catch (const TableError& e) {
    fuzz::Expect(e.resource() == "Data/Fuzz", "the error names another resource");
    return 0;
  }
  fuzz::Expect(table.loaded(), "a parsed table is not loaded");
  const size_t columns = table.columns().size();
  for (const ConfigTable::Row& row : table) {
    fuzz::Expect(row.size() <= columns, "a row has more columns than the header");
    fuzz::Expect(table.Find(row.key()) != nullptr, "a row cannot be found by its key");
    for (size_t i = 0; i < row.size(); ++i) {
      fuzz::Expect(row.Find(row.columnName(i)) != nullptr, "a row lacks its own column");
      try {
        (void)ConfigTable::ToInt(row.value(i));
      } catch (const std::invalid_argument&) {
      }
      try {
        (void)ConfigTable::ToFloat(row.value(i));
      } catch (const std::invalid_argument&) {
      }
    }
  }
  return 0;
}
