/*
 * Looks up cells in the configuration tables held by DataManager and turns a missing row, a
 * missing column or an unreadable number into a logged error and a neutral value. The typed
 * readers share one lookup, and reported faults stay in a process-wide set, so a repeated one is
 * logged once until the log is reset. A reset also advances an epoch counter. The cached "Y"
 * columns compare that counter and the table's header before they use a kept answer.
 */
#include "board/BoardTables.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

namespace {

std::set<std::string>& Logged() {
  static std::set<std::string> logged;
  return logged;
}

// The whole message is the entry in the set, so one key asked for two columns, or failing in two
// different ways, gives two errors.
void Fault(const ConfigTable& table, std::string_view key, std::string_view column,
           std::string_view what) {
  std::string name =
      table.name().empty() ? std::string("a table that is not loaded") : "\"" + table.name() + "\"";
  std::string line = "board: " + std::string(what) + " (table " + name + ", key \"" +
                     std::string(key) + "\", column \"" + std::string(column) + "\")";
  if (Logged().insert(line).second) engine::Log::Error(line);
}

const std::string* Cell(const ConfigTable& table, std::string_view key, std::string_view column) {
  const ConfigTable::Row* row = table.Find(key);
  if (!row) {
    Fault(table, key, column, "no row for the key");
    return nullptr;
  }
  const std::string* cell = row->Find(column);
  if (!cell) Fault(table, key, column, "the row has no such column");
  return cell;
}

}  // namespace

const ConfigTable& BoardTables::GameObj() {
  return DataManager::Instance().dDataGameObj;
}
const ConfigTable& BoardTables::GameSub() {
  return DataManager::Instance().dDataGameSub;
}
const ConfigTable& BoardTables::GameTop() {
  return DataManager::Instance().dDataGameTop;
}
const ConfigTable& BoardTables::GameBarrier() {
  return DataManager::Instance().dDataGameBarrier;
}
const ConfigTable& BoardTables::Ice() {
  return DataManager::Instance().dDataIce;
}
const ConfigTable& BoardTables::GameTransfer() {
  return DataManager::Instance().dDataGameTransfer;
}

// Finds the row directly instead of through Cell, so asking about an absent key logs nothing.
bool BoardTables::HasRow(const ConfigTable& table, std::string_view key) {
  return table.Find(key) != nullptr;
}

std::string BoardTables::Text(const ConfigTable& table, std::string_view key,
                              std::string_view column) {
  const std::string* cell = Cell(table, key, column);
  return cell ? *cell : std::string();
}

int BoardTables::Int(const ConfigTable& table, std::string_view key, std::string_view column,
                     int fallback) {
  const std::string* cell = Cell(table, key, column);
  // Cell has already logged a missing cell, so only text that fails to parse is reported below.
  if (!cell) return fallback;
  try {
    return ConfigTable::ToInt(*cell);
  } catch (const std::exception&) {
    Fault(table, key, column, "\"" + *cell + "\" is not a whole number");
    return fallback;
  }
}

bool BoardTables::Yes(const ConfigTable& table, std::string_view key, std::string_view column) {
  const std::string* cell = Cell(table, key, column);
  return cell && *cell == "Y";
}

namespace {
uint64_t logEpoch = 0;
}

void BoardTables::ResetLog() {
  Logged().clear();
  ++logEpoch;
}

uint64_t BoardTables::LogEpoch() {
  return logEpoch;
}

bool BoardFlag::operator()(std::string_view key) {
  const ConfigTable& table = table_();
  if (table.header() != header_ || BoardTables::LogEpoch() != logEpoch_) {
    header_ = table.header();
    logEpoch_ = BoardTables::LogEpoch();
    answers_.clear();
  }
  // A linear search over at most 48 entries that compares characters in place, so a hit builds no
  // string from the view.
  for (const Answer& a : answers_)
    if (a.key.size() == key.size() && std::equal(key.begin(), key.end(), a.key.begin()))
      return a.yes;
  const bool yes = BoardTables::Yes(table, key, column_);
  // Past a few dozen keys (no level has that many) the table is asked directly.
  if (answers_.size() < 48) answers_.push_back({std::string(key), yes});
  return yes;
}
