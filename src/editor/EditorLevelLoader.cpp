/*
 * Finds a level's text and turns its cells and numbers into the editor's model. LevelText picks
 * the source, FillFromText has LevelFileReader parse the text, and Fill reads the layers cell by
 * cell before FillGoals sets the goal panels and the level type. Most layers store a cell as
 * fields parted by '#', with "@" or "N" as the key of an empty one. Fill works on a copy that
 * replaces the caller's level at the end, so a failure leaves that level as it was.
 */
#include "editor/EditorLevelLoader.h"

#include <exception>

#include "engine/res/Resources.h"
#include "engine/services/Files.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"

namespace {

// Empty fields are kept so that positions stay fixed: "a##b" gives "a", "", "b". Even an empty
// cell gives one part.
std::vector<std::string> Split(const std::string& cell) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = cell.find('#', start);
    if (at == std::string::npos) {
      parts.push_back(cell.substr(start));
      return parts;
    }
    parts.push_back(cell.substr(start, at - start));
    start = at + 1;
  }
}

std::string Field(const std::vector<std::string>& parts, size_t k) {
  return k < parts.size() ? parts[k] : std::string();
}

// A goal row given a key, a count and (for order lists) an animal, as a load gives it.
void Change(EditorGoalRow& row, const std::string& key, int value, int people) {
  row.selected = true;
  row.key = key;
  // -1 means "not given" and leaves the field as it is. Animals count from 0 in the level and from
  // 1 in the editor, so people 0 becomes id "1".
  if (value != -1) row.num = std::to_string(value);
  if (people != -1) row.id = std::to_string(people + 1);
}

void FillGoals(const LevelFileReader::Content& lv, EditorLevel& out) {
  EditorGoals& g = out.goals;
  namespace t = editor_text;
  if (lv.levelTpye == LevelsType::WOLF) {
    g.wolfLife = std::to_string(lv.wolfHp);
    g.wolfHuihe = std::to_string(lv.wolfbout);
    // The panel has room for one skill, so later ones are not taken over; with an empty list the
    // earlier values stay.
    if (!lv.wolfSkill.empty()) {
      g.wolfSkill = lv.wolfSkill[0].key;
      g.wolfSkillNum = std::to_string(lv.wolfSkill[0].value);
    }
    // The panel has four rows whatever the file holds: targets past the fourth are ignored, and
    // rows without a target are reset so that nothing from the previous level shows.
    for (size_t i = 0; i < g.wolf.size(); ++i) {
      if (i < lv.wolfTarget.size())
        Change(g.wolf[i], lv.wolfTarget[i].key, lv.wolfTarget[i].value, -1);
      else
        g.wolf[i] = EditorGoalRow{};
    }
    out.levelType = t::kWolfType;
  } else if (lv.levelTpye == LevelsType::TIGER) {
    g.tigerCount = std::to_string(lv.target.size());
    EditorLevel::Rebuild(g.tiger, int(lv.target.size()));
    for (size_t j = 0; j < lv.target.size(); ++j)
      Change(g.tiger[j], lv.target[j].key, lv.target[j].value, -1);
    out.levelType = t::kTigerType;
  } else {
    int marker = t::kOrderType;
    // A single target with one of these four keys selects its own level type and count field.
    // Anything else, such as two targets of which one is "CO1", stays an order list.
    if (lv.target.size() == 1) {
      const LevelManager::LevelObject& goal = lv.target[0];
      const std::string count = std::to_string(goal.value);
      if (goal.key == "CO1") {
        g.binggan = count;
        marker = t::kBiscuitType;
      } else if (goal.key == "A_1_1") {
        g.xuegao = count;
        marker = t::kIceCreamType;
      } else if (goal.key == "CHO") {
        g.qiaokeli = count;
        marker = t::kChocolateType;
      } else if (goal.key == "PDB") {
        g.binggan = count;
        marker = t::kFloorType;
      }
    }
    if (marker == t::kOrderType) {
      g.orderCount = std::to_string(lv.target.size());
      EditorLevel::Rebuild(g.order, int(lv.target.size()));
      for (size_t j = 0; j < lv.target.size(); ++j) {
        const int people = j < lv.targetPeople.size() ? int(lv.targetPeople[j].value) : 0;
        Change(g.order[j], lv.target[j].key, lv.target[j].value, people);
      }
    }
    out.levelType = marker;
  }
  g.spawnCount = std::to_string(lv.gemSpawnChance.size());
  EditorLevel::Rebuild(g.spawn, int(lv.gemSpawnChance.size()));
  for (size_t j = 0; j < lv.gemSpawnChance.size(); ++j)
    Change(g.spawn[j], lv.gemSpawnChance[j].key, lv.gemSpawnChance[j].value, -1);
}

}  // namespace

// The key decides how n is read: 3 becomes 13 for "I" but stays 3 for a key not named here, and a
// rope's 16 becomes 26. For the keys with a fixed Index n is ignored.
int EditorLevelLoader::TopIndex(const std::string& key, int n) {
  if (key == "I") return n + 10;
  if (key == "S") return 21;
  if (key == "T") return 22;
  if (key == "T2") return 23;
  if (key == "X1") return 24;
  if (key == "X2") return 25;
  if (key == "bgdj1") return 46;
  if (key == "bgdj2") return 47;
  if (key == "bgdj3") return 48;
  // The writer writes Index - 10 from Index 11 on: a number above 10 comes back as the Index
  // that writes it again, so a load and a save keep every number of the file.
  return n > 10 ? n + 10 : n;
}

bool EditorLevelLoader::Fill(const LevelFileReader::Content& lv, const DataManager& data,
                             EditorLevel& out, std::string& error) {
  // Whatever the file does not set, such as the goal fields of other level types, keeps its old
  // value through this copy.
  EditorLevel next = out;
  const int rows = lv.size.height, cols = lv.size.width;
  if (!next.CreateMap(rows, cols)) {
    error = "Level \"" + lv.name + "\" has a negative size";
    return false;
  }
  // Declared outside the try block so that the handler can name the cell and layer that failed.
  size_t r = 0, c = 0;
  std::string layer;
  try {
    for (r = 0; r < size_t(rows); ++r) {
      for (c = 0; c < size_t(cols); ++c) {
        layer = "sub";
        next.cell[r][c] = EditorLevel::MakePiece(
            EditorObjType::SUB, LevelManager::GetSubKeyByID(lv.sub[r][c]), 0, false, data);

        layer = "obj";
        // The fields are the candy key, the special id, a number and the forced drop. A piece is
        // made where the number is 0: "K#7#0#@" gives the special piece "K_7" and "K#@#0#@" the
        // candy "K".
        const auto obj = Split(lv.obj[r][c]);
        const std::string key = Field(obj, 0);
        if (key != "@" && ConfigTable::ToInt(Field(obj, 2)) == 0) {
          const std::string special = Field(obj, 1);
          const bool isSpecial = special != "@";
          next.candy[r][c] = EditorLevel::MakePiece(
              EditorObjType::OBJ, isSpecial ? key + "_" + special : key, 0, isSpecial, data);
          next.skill[r][c] = isSpecial;
        }
        // Read apart from the candy, so a cell whose candy key is "@" can still have a drop.
        if (const std::string dropKey = Field(obj, 3); !dropKey.empty() && dropKey != "@")
          next.drop[r][c] = EditorLevel::MakePiece(EditorObjType::OBJDROP, dropKey, 0, false, data);

        layer = "top";
        const auto top = Split(lv.top[r][c]);
        if (const std::string topKey = Field(top, 0); topKey != "@") {
          EditorPiece piece = EditorLevel::MakePiece(
              EditorObjType::TOP, topKey, TopIndex(topKey, ConfigTable::ToInt(Field(top, 1))),
              false, data);
          if (topKey.find("SZ") != std::string::npos) {
            const std::string flags = Field(top, 2);
            // Flags "101" set sides 1 and 3; the length test leaves side 4 unset instead of
            // reading past the string.
            for (size_t s = 0; s < 4; ++s) piece.sides[s] = s < flags.size() && flags[s] == '1';
          }
          next.top[r][c] = std::move(piece);
        }

        layer = "transfer";
        const auto transfer = Split(lv.transfer[r][c]);
        if (const std::string beltKey = Field(transfer, 0); beltKey != "N") {
          next.belt[r][c] =
              EditorLevel::MakePiece(EditorObjType::TRANSFER, beltKey, 0, false, data);
          // Marks are read inside the belt branch, so a cell without a belt piece gets none.
          const std::string mark = Field(transfer, 1);
          if (mark == "1" || mark == "2")
            next.belt2[r][c] = EditorLevel::MakePiece(EditorObjType::TRANSFER2,
                                                      mark == "1" ? "Q" : "Z", 0, false, data);
        }

        layer = "barrier";
        if (const std::string barrierKey = Field(Split(lv.barrier[r][c]), 0); barrierKey != "N")
          next.barrier[r][c] =
              EditorLevel::MakePiece(EditorObjType::BARRIER, barrierKey, 0, false, data);

        layer = "ice";
        const auto ice = Split(lv.ice[r][c]);
        const std::string iceKey = Field(ice, 0);
        // The table look-up comes first, so even "X" needs a row in "Ice", or the whole level is
        // refused. The "0" in the second field picks out the anchor cell of a piece.
        if (ConfigTable::ToInt(data.dDataIce[iceKey]["resType"]) != 0 && iceKey != "X" &&
            Field(ice, 1) == "0")
          next.ice[r][c] = EditorLevel::MakePiece(EditorObjType::ICE, iceKey, 0, false, data);
      }
    }
  } catch (const std::exception& e) {
    error = "Level \"" + lv.name + "\": the \"" + layer + "\" cell at row " + std::to_string(r) +
            ", column " + std::to_string(c) + " cannot be loaded into the editor: " + e.what();
    return false;
  }

  next.level = lv.name;
  next.move = std::to_string(lv.imove);
  next.score1 = std::to_string(lv.score1);
  next.score2 = std::to_string(lv.score2);
  next.score3 = std::to_string(lv.score3);
  next.panda = std::to_string(lv.iPandaScore);
  FillGoals(lv, next);
  out = std::move(next);
  return true;
}

bool EditorLevelLoader::FillFromText(std::string_view text, const std::string& source,
                                     const DataManager& data, EditorLevel& out,
                                     std::string& error) {
  LevelFileReader::Content content;
  if (!LevelFileReader::Read(text, source, data, content, error)) return false;
  return Fill(content, data, out, error);
}

bool EditorLevelLoader::LevelText(int level, std::string& text, std::string& source,
                                  std::string& error) {
  if (level < 1) {
    error = "Level " + std::to_string(level) + " has no level file: levels count from 1";
    return false;
  }
  // The file set for play wins for its own level. If it cannot be read the call fails, because
  // falling back to the game's file would load a different level unnoticed.
  if (!DataManager::editorPlayFile.empty() && DataManager::editorPlayLevel == level) {
    source = DataManager::editorPlayFile;
    std::string why;
    if (engine::Files::Read(source, &text, &why)) return true;
    error = "The editor's level file \"" + source + "\" cannot be read: " + why;
    return false;
  }
  const int stored = DataManager::Instance().GetDBKey("DB_Level_Type", 0);
  // A missing key and a stored 0 both become type 1.
  source = LevelManager::LevelFileNameFor(level, stored == 0 ? 1 : stored);
  if (auto found = engine::Resources::TryLoadText(source)) {
    text = std::move(*found);
    return true;
  }
  error = "Level file \"" + source + "\" of level " + std::to_string(level) +
          " is missing or unreadable";
  return false;
}
