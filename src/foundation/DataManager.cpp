/*
 * Loads the configuration and the tables once and serves them, together with the player's stored
 * values, to the game. LocalStaticLoadData reads the configuration, fills the tables in slot
 * order, checks their columns and then builds the key cache from four of them. LoadLanguage picks
 * the column that LanguageText reads, so it has to run before labels are filled. The sound
 * switches, the lives timer and the challenge counts all go through GetDBKey and SaveDBKey to the
 * Prefs store. Bad table or configuration text throws TableError, while a bad stored challenge id
 * is only logged and cleared.
 */
#include "foundation/DataManager.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "engine/res/Resources.h"
#include "engine/services/System.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/TableChecks.h"
#include "foundation/TableError.h"
#include "foundation/Util.h"
#include "foundation/Saturating.h"

namespace {

// Pairs a resource name with a pointer to the member that holds its table, so one loop can load or
// find a table on a DataManager instance.
struct TableSlot {
  const char* name;
  ConfigTable DataManager::*field;
};

// The 32 tables in their load order.
const std::array<TableSlot, 32>& Slots() {
  // The position here is the index TableField takes. A new table needs an entry here and a larger
  // array size in both places.
  static const std::array<TableSlot, 32> slots = {{
      {"BuyGold", &DataManager::dDataBuyGold},
      {"Level1", &DataManager::dDataLevel1},
      {"Level1_1", &DataManager::dDataLevel1_1},
      {"Level2", &DataManager::dDataLevel2},
      {"Level2_1", &DataManager::dDataLevel2_1},
      {"BuyDaojuChina", &DataManager::dDataBuyDaojuChina},
      {"BuyDaoJuGoogle", &DataManager::dDataBuyDaojuGoogle},
      {"levelSelect", &DataManager::dDataLevelSelect},
      {"GameSub", &DataManager::dDataGameSub},
      {"Language", &DataManager::dDataLanguage},
      {"GameObj", &DataManager::dDataGameObj},
      {"Audio", &DataManager::dDataAudio},
      {"GameTop", &DataManager::dDataGameTop},
      {"GameBarrier", &DataManager::dDataGameBarrier},
      {"GamePush", &DataManager::dDataGamePush},
      {"PayGold", &DataManager::dDataPayGold},
      {"PayGoldChina", &DataManager::dDataPayGoldChina},
      {"GameActivity", &DataManager::dDataActivity},
      {"GameTransfer", &DataManager::dDataGameTransfer},
      {"Ice", &DataManager::dDataIce},
      {"skill", &DataManager::dDataSkill},
      {"MapBtnConf", &DataManager::dDataMapBtnConf},
      {"zhuanpan", &DataManager::dDatazhuanpan},
      {"WinStartReward", &DataManager::dDataWinStartReward},
      {"zhuanpanMoney", &DataManager::dDatazhuanpanMoney},
      {"Challenge", &DataManager::dDataChallenge},
      {"Sign", &DataManager::dDataSign},
      {"Signchina", &DataManager::dDataSignchina},
      {"VipDay", &DataManager::dDataVipDay},
      {"GameGuide", &DataManager::dDataGameGuide},
      {"TreasureBox", &DataManager::dDataTreasureBox},
      {"AwardCatalogue", &DataManager::dDataAwardCatalogue},
  }};
  return slots;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// The line (from 1) of byte `offset` of `text`.
int LineAt(std::string_view text, size_t offset) {
  // A line feed at the offset itself is not counted: it belongs to the line it ends. An offset
  // past the end gives the last line.
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// The line of the first occurrence of `needle`, or 0 when it is not there.
int LineOf(std::string_view text, std::string_view needle) {
  size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : LineAt(text, at);
}

std::string RootsText() {
  std::string out;
  for (const std::string& r : engine::Resources::roots()) out += (out.empty() ? "" : ", ") + r;
  return out;
}

// The Ref is taken by value so that it lives in the routine across the wait, and it is tested
// again afterwards because the drawable may be gone by then.
engine::Routine HideRendererFor(engine::Ref<engine::Drawable> renderer, float t) {
  if (renderer) renderer->SetEnabled(false);
  co_await engine::Wait(t);
  if (renderer) renderer->SetEnabled(true);
}

}  // namespace

DataManager::DataManager() = default;
DataManager::~DataManager() = default;

// ---- the player's store ----------------------------------------------------------------------

int DataManager::GetDBKey(std::string_view key, int defaultValue) {
  // The type of the default value picks the overload: 0 reads an integer, 0.0f a float and "" a
  // text.
  return engine::Prefs::GetInt(key, defaultValue);
}

std::string DataManager::GetDBKey(std::string_view key, std::string_view defaultValue) {
  return engine::Prefs::GetString(key, defaultValue);
}

float DataManager::GetDBKey(std::string_view key, float defaultValue) {
  return engine::Prefs::GetFloat(key, defaultValue);
}

void DataManager::SaveDBKey(std::string_view key, int value) {
  engine::Prefs::SetInt(key, value);
}

void DataManager::SaveDBKey(std::string_view key, std::string_view value) {
  engine::Prefs::SetString(key, value);
}

void DataManager::SaveDBKey(std::string_view key, float value) {
  engine::Prefs::SetFloat(key, value);
}

// ---- configuration tables and file -----------------------------------------------------------

const std::vector<std::string>& DataManager::TableNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const TableSlot& s : Slots()) out.emplace_back(s.name);
    return out;
  }();
  return names;
}

const ConfigTable* DataManager::TableByName(std::string_view name) const {
  // The comparison is exact, including case: "levelSelect" is found, "LevelSelect" gives null.
  for (const TableSlot& s : Slots())
    if (name == s.name) return &(this->*s.field);
  return nullptr;
}

// The index must be below the number of slots.
ConfigTable* DataManager::TableField(size_t index) {
  return &(this->*Slots()[index].field);
}

void DataManager::LocalStaticLoadData() {
  if (!isLoad) return;
  // isLoad means that the load is still to be done. It is cleared before the work, so later calls
  // return at once, even after a load that threw.
  isLoad = false;
  IniRunSystemConfig();
  LoadConfigData();
  for (size_t i = 0; i < Slots().size(); ++i)
    *TableField(i) = LoadData("", Slots()[i].name, false, "");
  // Runs when all the tables are filled and before the cache is built from them.
  CheckTableColumns(*this);
  initKeyCache();
}

ConfigTable DataManager::LoadData(std::string_view /*sPath*/, std::string_view sName, bool bwww,
                                  std::string_view wwwStr) {
  // The name and path form the resource name for errors in both cases. With bwww set, the given
  // text is parsed and no resource is read.
  std::string resource = std::string(path) + std::string(sName);
  if (bwww) return ConfigTable::Parse(wwwStr, resource);
  std::optional<std::string> text = engine::Resources::TryLoadText(resource);
  if (!text)
    throw TableError(resource, 0,
                     "the table is missing or unreadable (asset roots: " + RootsText() + ")");
  return ConfigTable::Parse(*text, resource);
}

void DataManager::IniRunSystemConfig() {
  RunSystem = 1;
  isLocalPackage = false;
}

void DataManager::LoadConfigData() {
  const std::string resource = "Data/Config";
  std::optional<std::string> text = engine::Resources::TryLoadText(resource);
  if (!text)
    throw TableError(
        resource, 0,
        "the configuration file is missing or unreadable (asset roots: " + RootsText() + ")");
  ParseConfigData(*text);
}

void DataManager::ParseConfigData(const std::string& text) {
  const std::string resource = "Data/Config";
  // Parsed into a document of its own, so dJsonData keeps its old content when the text is not
  // valid JSON.
  auto doc = std::make_unique<nlohmann::ordered_json>();
  try {
    *doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library puts a tag such as "[json.exception.parse_error.101] " before its message; what
    // follows the first "] " is kept.
    std::string what = e.what();
    if (size_t at = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
      what = what.substr(at + 2);
    throw TableError(resource, LineAt(text, e.byte > 0 ? e.byte - 1 : 0),
                     "not valid JSON: " + what);
  } catch (const nlohmann::json::exception& e) {  // a number out of range (no position)
    throw TableError(resource, 0, std::string("not valid JSON: ") + e.what());
  }
  dJsonData = std::move(doc);

  const nlohmann::ordered_json& root = *dJsonData;
  // The order of the tests matters: reading an absent member of a const document with brackets is
  // undefined, so contains comes first.
  if (!root.is_object() || !root.contains("MoveToConfig") || !root["MoveToConfig"].is_object())
    throw TableError(resource, LineOf(text, "\"MoveToConfig\""),
                     "needs an object member \"MoveToConfig\" with the numbers \"fdelay1\", "
                     "\"fdelay2\", \"fspeed1\" and \"fspeed2\"");
  const nlohmann::ordered_json& move = root["MoveToConfig"];
  auto number = [&](const char* member) -> float {
    // The quoted name serves twice, to find the member's line in the text and to name it in the
    // message.
    const std::string quoted = std::string("\"") + member + "\"";
    if (!move.contains(member))
      throw TableError(resource, LineOf(text, "\"MoveToConfig\""),
                       "\"MoveToConfig\" lacks the member " + quoted);
    const nlohmann::ordered_json& v = move[member];
    // A delay or a speed: a finite number that a float holds.
    auto inRange = [&](double d) -> float {
      // Tested as a double before the cast, because converting a value beyond the float range is
      // undefined: 1e39 is refused, as the largest float is about 3.4e38.
      if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw TableError(
            resource, LineOf(text, quoted),
            "the member " + quoted + " of \"MoveToConfig\" is out of range: " + v.dump());
      return float(d);
    };
    if (v.is_number()) return inRange(v.get<double>());
    // A number written as text is accepted too, so "0.5" in quotes gives the same value as 0.5.
    if (v.is_string()) {
      float f = 0;
      try {
        // The plain conversion error is caught and thrown again as TableError, which carries the
        // resource and the line.
        f = ConfigTable::ToFloat(v.get<std::string>());
      } catch (const std::invalid_argument&) {
        throw TableError(
            resource, LineOf(text, quoted),
            "the member " + quoted + " of \"MoveToConfig\" is not a number: " + v.dump());
      }
      return inRange(double(f));
    }
    throw TableError(resource, LineOf(text, quoted),
                     "the member " + quoted + " of \"MoveToConfig\" is not a number: " + v.dump());
  };
  // The values are gathered in a local first, so Config changes only when all four are good.
  MoveConfig c;
  c.fdelay1 = number("fdelay1");
  c.fdelay2 = number("fdelay2");
  c.fspeed1 = number("fspeed1");
  c.fspeed2 = number("fspeed2");
  Config = c;
}

void DataManager::initKeyCache() {
  // Without the clearing, a second call would report each key of the first as a duplicate.
  htDataCache.clear();
  struct Source {
    const ConfigTable* table;
    dDataType type;
    const char* message;
  };
  // The order decides who owns a key: one that stands in both dDataGameObj and dDataIce is kept as
  // dDataGameObj, and the later row is logged and skipped.
  const Source sources[] = {
      {&dDataGameObj, dDataType::dDataGameObj, "ERROR   dDataGameObj key error for "},
      {&dDataGameBarrier, dDataType::dDataGameBarrier, "ERROR   dDataGameBarrier key error for"},
      {&dDataIce, dDataType::dDataIce, "ERROR   dDataIce key error for"},
      {&dDataGameTop, dDataType::dDataGameTop, "ERROR   dDataGameTop key error for"},
  };
  for (const Source& s : sources)
    for (const ConfigTable::Row& row : *s.table) {
      // An empty key comes from an empty line or a line feed at the end of the table; it is logged
      // and left out.
      if (row.key().empty() || htDataCache.contains(row.key())) {
        engine::Log::Error(s.message + row.key());
        continue;
      }
      htDataCache.emplace(row.key(), s.type);
    }
}

// ---- language texts --------------------------------------------------------------------------

std::string DataManager::SystemLanguageColumn() {
  switch (engine::System::Language()) {
    case engine::SystemLanguage::ChineseSimplified:
      return Name(LanguageType::Simplified_Chinese);
    case engine::SystemLanguage::ChineseTraditional:
      return Name(LanguageType::Traditional_Chinese);
    case engine::SystemLanguage::Korean:
      return Name(LanguageType::Korean);
    case engine::SystemLanguage::French:
      return Name(LanguageType::French);
    case engine::SystemLanguage::Japanese:
      return Name(LanguageType::Japanese);
    case engine::SystemLanguage::German:
      return Name(LanguageType::German);
    case engine::SystemLanguage::English:
    // Both cases leave the switch for the English return below, as would a value not listed here.
    case engine::SystemLanguage::Unknown:
      break;
  }
  return Name(LanguageType::English);
}

// The choice falls in steps: the stored name, then the system language, then English. If the table
// is not loaded yet, a stored name is taken unchecked.
void DataManager::LoadLanguage(std::shared_ptr<engine::Font> font) {
  MyTMP_FontAsset = std::move(font);
  const std::string stored = GetDBKey(DBKey::DB_language, "");
  // A stored name that the loaded language table has no column for would break every label:
  // such a name falls back to the system language, as an empty one does.
  const bool usable = !dDataLanguage.loaded() || dDataLanguage.HasColumn(stored);
  std::string column;
  if (!stored.empty() && usable) {
    column = stored;
  } else {
    column = SystemLanguageColumn();
    // The table may lack the system language as well; on a Korean device without a Korean column
    // the texts are shown in English.
    if (dDataLanguage.loaded() && !dDataLanguage.HasColumn(column))
      column = Name(LanguageType::English);
    // An empty stored name is the normal case of a player who chose nothing, so only a refused
    // name is logged.
    if (!stored.empty())
      engine::Log::Warning("The stored language \"" + stored + "\" is not a column of " +
                           dDataLanguage.name() + "; showing \"" + column + "\"");
  }
  Language = column;

  // rgb takes parts from 0 to 1 and bytes takes parts from 0 to 255: bytes(5, 120, 60) gives about
  // 0.02, 0.47 and 0.24. Both set alpha to 1.
  auto rgb = [](float r, float g, float b) { return engine::Color{r, g, b, 1}; };
  auto bytes = [](int r, int g, int b) {
    return engine::Color{float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1};
  };
  LanguageColor = {
      rgb(1, 1, 1),        rgb(0.1647f, 0.42352f, 0.68627f),
      bytes(5, 120, 60),   bytes(119, 59, 19),
      bytes(238, 165, 81), bytes(94, 207, 64),
      bytes(143, 95, 36),  bytes(93, 39, 22),
      bytes(147, 70, 19),  bytes(162, 82, 23),
  };
}

// Only the label and the key affect the result. A missing label is logged, and a null key leaves
// the label's text as it is.
void DataManager::SetLanguageFont(engine::Text* label, engine::Color /*faceColor*/,
                                  engine::Color /*outlineColor*/, float /*foutline*/,
                                  const char* key, std::string_view /*FontIndex*/) {
  if (!label) {
    engine::Log::Error(std::string("   err SetLanguageFont key=") + (key ? key : ""));
    return;
  }
  if (!key) return;
  // A key or language column that the table lacks throws TableLookupError from here to the caller.
  label->SetText(LanguageText(key));
}

std::string DataManager::LanguageText(std::string_view key) const {
  // A copy of the cell, so the replacements below leave the table unchanged.
  std::string text = dDataLanguage[key][Language];
  ReplaceAll(text, "<BR>", "\n");
  // Table cells cannot hold a comma, since the format cuts at each one, so "|" stands in for it:
  // "Yes| now<BR>go" becomes "Yes, now", a line break and "go".
  if (text.find('|') != std::string::npos) ReplaceAll(text, "|", ",");
  return text;
}

void DataManager::AutoSetFont(engine::Text* /*label*/) {}

void DataManager::AutoSetAllTextFont(engine::GameObject* /*object*/, bool /*GetHidden*/,
                                     bool /*Nfilter*/) {}

// ---- music and sound switches ----------------------------------------------------------------

void DataManager::loadSoundSetting() {
  // The flag is true until the first call, so later calls do not overwrite the switches in memory
  // with stored values.
  if (!bloadSoundSetting) return;
  bloadSoundSetting = false;
  // The store holds 0 for on, so a player without a stored value starts with music and sound on.
  MusicSwitch = GetDBKey(DBKey::MusicSwitch, 0) == 0;
  SoundSwitch = GetDBKey(DBKey::SoundSwitch, 0) == 0;
}

void DataManager::SaveSoundSetting(bool music, bool sound) {
  // Turns the meaning round for the store: on is saved as 0. The members MusicSwitch and
  // SoundSwitch are not changed here.
  SaveDBKey(DBKey::MusicSwitch, music ? 0 : 1);
  SaveDBKey(DBKey::SoundSwitch, sound ? 0 : 1);
}

// ---- lives timer -----------------------------------------------------------------------------

void DataManager::LoadPowerTime() {
  int stored = GetDBKey(DBKey::iPowerTimeDKey, 0);
  if (stored == 0) {
    iPowerTime = 0;
    // Writes the zero back, so the key exists in the store from now on.
    SaveDBKey(DBKey::iPowerTimeDKey, 0);
  } else {
    iPowerTime = stored;
  }
}

std::string DataManager::GetTimeStamp() const {
  return Util::GetTimeStamp();
}

int DataManager::GetAudioNowTime() const {
  return Util::GetNowTime();
}

int DataManager::DateTimeToStamp(const engine::Clock::LocalTime& when) const {
  // Days from 1970-01-01 to the civil date (proleptic Gregorian).
  const int64_t y = when.year - (when.month <= 2 ? 1 : 0);
  // Rounds down for negative years too, where plain integer division would round towards zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months count from March as 0, with January 10 and February 11 of the year before, so a leap
  // day is the last day of its year.
  const int64_t mp = (when.month + 9) % 12;
  // (153 * mp + 2) / 5 is the number of days before the month: April has mp 1 and gives 155 / 5 =
  // 31, the length of March.
  const int64_t doy = (153 * mp + 2) / 5 + when.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 era is 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
  const int64_t days = era * 146097 + doe - 719468;
  const int64_t wall = days * 86400 + when.hour * 3600 + when.minute * 60 + when.second;
  // 1970-01-01 00:00:00 UTC as this device's local time.
  const int64_t epochOffset = engine::Clock::LocalAt(0).utcOffsetSeconds;
  // Taking the offset off turns local time into UTC: 08:00 on 1970-01-01 at eight hours ahead is
  // 28800 - 28800 = 0.
  return static_cast<int>(wall - epochOffset);
}

// ---- challenges, board cells, small routines -------------------------------------------------

void DataManager::SetChallenge(std::string_view stitlekey, int count, bool reset, int id) {
  // A reset clears the progress of the one challenge id and ignores count; id has no part in the
  // other path.
  if (reset) {
    SaveDBKey(DBKey::Challenge(id, stitlekey), 0);
    return;
  }
  // The count is spread over the slots in order. With a goal of 10, progress 8 and count 5, the
  // slot is filled to 10 and 3 go on to the next slot with the same title key. What is left after
  // slot 3 is dropped.
  int remainder = count;
  for (int slot = 1; slot <= 3; ++slot) {
    const int c = GetDBKey(DBKey::ChallengeSlot(slot), 0);
    if (c <= 0) continue;
    // A stored id is outside input: one without its row is dropped, with one line.
    const ConfigTable::Row* row = dDataChallenge.Find(std::to_string(c));
    if (!row || !row->Contains("titlekey") || !row->Contains("number")) {
      engine::Log::Error("Challenge slot " + DBKey::ChallengeSlot(slot) + " holds " +
                         std::to_string(c) + ", which has no row of Data/Challenge: dropped");
      SaveDBKey(DBKey::ChallengeSlot(slot), 0);
      continue;
    }
    if ((*row)["titlekey"] != stitlekey) continue;
    const std::string key = DBKey::Challenge(c, stitlekey);
    const int p = GetDBKey(key, 0);
    int n = 0;
    try {
      n = ConfigTable::ToInt((*row)["number"]);
    } catch (const std::invalid_argument&) {
      continue;  // refused at load; never met in play
    }
    // Saturating, so a huge count stays at the int limit instead of overflowing.
    const int reached = SaturatingAdd(p, remainder);
    // Reaching the goal exactly also ends here, as nothing is left to pass on.
    if (reached <= n) {
      SaveDBKey(key, reached);
      return;
    }
    // Stored progress stops at the goal. A slot already full, 10 of 10, hands its whole share to
    // the next one.
    SaveDBKey(key, n);
    remainder = SaturatingSub(reached, n);
  }
}

int DataManager::getChallenge(std::string_view stitlekey, int id) {
  return GetDBKey(DBKey::Challenge(id, stitlekey), 0);
}

engine::Vector3 DataManager::GetPositionByRowCol(int row, int col) const {
  // The column gives x and the row gives y, so cell 0, 0 lies at the origin and higher rows have a
  // larger y.
  return {CandySzie * float(col), CandySzie * float(row), 0};
}

engine::Routine DataManager::WaitTime(engine::GameObject* object, float t) {
  engine::Ref<engine::Drawable> renderer;
  // The drawable is looked up before the routine is made, so the routine holds a Ref to it and not
  // the raw object pointer. Without an object the routine only waits.
  if (object) renderer = object->GetComponent<engine::Drawable>();
  return HideRendererFor(renderer, t);
}

void DataManager::GAEvent(std::string_view /*event*/) {}
void DataManager::GAEventLevelStatus(int /*status*/, std::string_view /*level*/) {}
void DataManager::ClearPush() {}
void DataManager::ClearOldPush() {}
void DataManager::InsPush(int /*id*/, const engine::Clock::LocalTime& /*when*/) {}
void DataManager::TestDeletePush() {}
