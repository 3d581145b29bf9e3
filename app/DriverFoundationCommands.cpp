/*
 * Answers queries about the game's configuration data. The table and lang commands read what
 * DataManager has loaded and go through LoadedData, which makes sure the tables are there;
 * table-parse runs the parser on a file and needs no loaded data. Both kinds of table pass through
 * TableJson, so a loaded table and a parsed file can be compared directly.
 */
#include "DriverFoundationCommands.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Driver.h"
#include "engine/app/App.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/TableError.h"

namespace {

using Json = Driver::Json;

Json TableJson(const ConfigTable& table) {
  Json columns = Json::array();
  for (const std::string& c : table.columns()) columns.push_back(c);
  Json rows = Json::array();
  for (const ConfigTable::Row& row : table) {
    Json cells = Json::object();
    // Cells are keyed by column name, so if two columns shared a name the later value would stand.
    for (size_t i = 0; i < row.size(); ++i) cells[row.columnName(i)] = row.value(i);
    rows.push_back(Json{{"key", row.key()}, {"cells", std::move(cells)}});
  }
  return Json{{"table", table.name()}, {"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

// The tables are loaded on the start scene's first frame: run it when the script asks first.
DataManager& LoadedData() {
  DataManager& dm = DataManager::Instance();
  // The flag reads the other way round from its name: true means that the tables are still to be
  // loaded.
  if (dm.isLoad && engine::App::running()) Driver::StepFrames(1);
  // Tested before the flag, so that a failed start is reported with its cause and not just as
  // tables that are missing.
  if (GameControllerStart::StartupFailed())
    throw DriverError("the game did not start: " + GameControllerStart::startupError);
  if (dm.isLoad) throw DriverError("the configuration tables are not loaded yet");
  return dm;
}

}  // namespace

void RegisterFoundationDriverCommands() {
  Driver::Register(
      "table",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "table NAME");
        DataManager& dm = LoadedData();
        const ConfigTable* table = dm.TableByName(a[0]);
        if (!table) throw DriverError("no table \"" + a[0] + "\"");
        if (!table->loaded()) throw DriverError("table \"" + a[0] + "\" is not loaded");
        return TableJson(*table);
      },
      "table NAME");
  Driver::Register(
      "table-parse",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "table-parse PATH...");
        const std::string path = a.rest(0);
        std::string text, error;
        if (!Driver::ReadRegularFile(path, text, error)) throw DriverError(error);
        try {
          return TableJson(ConfigTable::Parse(text, path));
        } catch (const TableError& e) {
          // A parse error is a result of this command, so it is answered with its place in the
          // file; a file that cannot be read is thrown instead.
          return Json{{"error", e.what()}, {"resource", e.resource()}, {"line", e.line()}};
        }
      },
      "table-parse PATH...");
  Driver::Register(
      "lang",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "lang KEY");
        DataManager& dm = LoadedData();
        return Json{
            {"key", a[0]}, {"language", DataManager::Language}, {"text", dm.LanguageText(a[0])}};
      },
      "lang KEY");
}
