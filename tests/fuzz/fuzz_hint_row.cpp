// The hint panel's row of "GameGuide": the text is read as the table, then the row of each
// level it names is checked as the panel does before it opens. A bad row is one error line; a
// good one names one of the panel's templates and has lists of one length, every time a
// positive number of seconds.
#include <cmath>

#include "FuzzSupport.h"
#include "foundation/ConfigTable.h"
#include "foundation/TableError.h"
#include "hud/HintRow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  ConfigTable table;
  try {
    table = ConfigTable::Parse(fuzz::Text(data, size), "Data/GameGuide");
  } catch (const TableError&) {
    return 0;
  }
  constexpr size_t kTemplates = 8;
  int rows = 0;
  for (const ConfigTable::Row& r : table) {
    if (++rows > 64) break;
    int level = 0;
    try {
      level = ConfigTable::ToInt(r.key());
    } catch (const std::exception&) {
      continue;
    }
    const HintRow row = ReadHintRow(table, level, kTemplates);
    if (!row.ok) {
      fuzz::Expect(!row.error.empty() && row.error.find('\n') == std::string::npos,
                   "a refused row without one line of error");
      continue;
    }
    fuzz::Expect(row.Number >= 0 && size_t(row.Number) < kTemplates, "a template out of range");
    fuzz::Expect(!row.ANames.empty() && row.ANames.size() == row.Explains.size() &&
                     row.ANames.size() == row.ATimes.size(),
                 "lists of unequal length");
    for (float t : row.ATimes)
      fuzz::Expect(std::isfinite(t) && t > 0, "a time that is not positive");
  }
  // A level with no row.
  fuzz::Expect(!ReadHintRow(table, -7, kTemplates).ok || table.Find("-7"), "a missing row read");
  fuzz::DropLog();
  return 0;
}
