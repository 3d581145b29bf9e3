/*
 * Turns the editor's level into the text of a level file. Write checks the level name, numbers,
 * goals and spawn colours while filling a JSON document, then adds the board layer by layer.
 * Pieces that cover several cells are first spread over scratch grids, because a cell's text may
 * depend on an anchor elsewhere. The document is laid out as text and read back with the game's
 * own reader before the caller gets it. Helpers stop the work by throwing a Refusal, which Write
 * turns into an error message.
 */
#include "editor/LevelFileWriter.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/LevelFileReader.h"

namespace {

using Json = nlohmann::ordered_json;

// Write catches this type and no other, so a different exception passes on to Write's caller.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why) {
  throw Refusal(why);
}

// No range is checked here; a caller that needs one tests the result, as Write does for the move
// count.
int Number(const std::string& text, const std::string& what) {
  try {
    return ConfigTable::ToInt(text);
  } catch (const std::exception&) {
    Refuse(what + " must be a whole number (it reads \"" + text + "\")");
  }
}

// Keys go into the file as they are: only the characters of table keys are accepted.
const std::string& SafeKey(const std::string& key, const std::string& what) {
  // The loop below would accept an empty key, so it is refused first.
  if (key.empty()) Refuse(what + " has no key");
  for (char ch : key) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                    (ch >= '0' && ch <= '9') || ch == '_';
    if (!ok) Refuse(what + " has the key \"" + key + "\", which is not a table key");
  }
  // This is the reference passed in, so it lives only as long as the caller's string.
  return key;
}

// Rows count from 0 in the code and from 1 in messages: ("order list", 0) gives "order list row
// 1".
std::string RowName(const char* list, size_t i) {
  return std::string(list) + " row " + std::to_string(i + 1);
}

// One pass from left to right; inserted text is not searched again, so replacing "[" by "[\r\n"
// ends. `from` must not be empty, or `start` would never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  size_t start = 0;
  while (true) {
    const size_t at = text.find(from, start);
    if (at == std::string::npos) break;
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// One scratch entry of a multi-cell piece: the key and the part number (0 the anchor).
struct Part {
  // False means that no spread piece covers the cell, and CellString then uses its fallback for
  // the layer.
  bool set = false;
  std::string key;
  int index = 0;
};
using PartGrid = std::vector<std::vector<Part>>;

// Spreads each piece from its anchor over the cells GetPosList gives for its shape. Where two
// pieces meet, the one visited later wins, so the walking order (highest row first, then columns
// upwards) affects the result.
PartGrid Parts(const EditorLevel& lv, const EditorLevel::PieceGrid& grid, bool iceLayer) {
  PartGrid parts(size_t(lv.mRow), std::vector<Part>(size_t(lv.mCol)));
  for (int r = lv.mRow - 1; r >= 0; --r) {
    for (int c = 0; c < lv.mCol; ++c) {
      const auto& piece = grid[size_t(r)][size_t(c)];
      if (!piece) continue;
      // In the candy grid only these two keys are spread; CellString takes other candies straight
      // from the level.
      if (!iceLayer && piece->key != "FM" && piece->key != "QP") continue;
      const int direction = iceLayer ? piece->direction : 1;
      const auto covered = GetPosList(r, c, piece->shape, direction);
      // Every covered cell is tested before any is marked, since the coordinates index `parts`
      // directly below.
      for (const auto& cell : covered)
        if (!lv.Inside(cell[0], cell[1]))
          Refuse("the piece \"" + piece->key + "\" at row " + std::to_string(r) + ", column " +
                 std::to_string(c) + " reaches outside the grid");
      parts[size_t(r)][size_t(c)] = {true, piece->key, 0};
      int k = 1;
      for (const auto& cell : covered) {
        // Covered ice cells all get 1, while the others are numbered in GetPosList's order: three
        // covered cells get 1, 2, 3.
        parts[size_t(cell[0])][size_t(cell[1])] = {true, piece->key, iceLayer ? 1 : k};
        ++k;
      }
    }
  }
  return parts;
}

// Gives the text of one cell in one layer: fields that each end in "#", with a different filler
// for an empty cell in each layer.
std::string CellString(const EditorLevel& lv, const char* layer, const PartGrid& iceParts,
                       const PartGrid& objParts, size_t r, size_t c) {
  const std::string name = layer;
  if (name == "ice") {
    const Part& p = iceParts[r][c];
    return p.set ? p.key + "#" + std::to_string(p.index) + "#N#" : "X#0#N#";
  }
  if (name == "transfer") {
    const auto& piece = lv.belt[r][c];
    if (!piece) return "N#0#";
    const auto& mark = lv.belt2[r][c];
    // The middle field comes from the second belt grid: "Q" gives 1, "Z" gives 2, no mark or
    // another key gives 0. A mark without a belt piece is not written, because the line above has
    // already returned.
    const char* m = !mark ? "0" : mark->key == "Q" ? "1" : mark->key == "Z" ? "2" : "0";
    return piece->key + "#" + m + "#";
  }
  if (name == "sub") {
    const auto& kind = lv.cell[r][c];
    if (!kind)
      Refuse("the cell at row " + std::to_string(r) + ", column " + std::to_string(c) +
             " has no cell kind (paint one before saving)");
    return kind->key + "#@#0#@#";
  }
  if (name == "barrier") {
    const auto& piece = lv.barrier[r][c];
    return piece ? piece->key + "#0#" : "N#0#";
  }
  if (name == "obj") {
    // Spread pieces come first: a covered cell carries the piece's key and part number, whatever
    // candy the cell itself holds.
    const Part& p = objParts[r][c];
    if (p.set) return p.key + "#@#" + std::to_string(p.index) + "#@#";
    const auto& candy = lv.candy[r][c];
    const auto& drop = lv.drop[r][c];
    if (candy && lv.skill[r][c]) {
      // The key is split at its first underscore: "A_1_1" becomes "A#1_1#0#@#". Without an
      // underscore the second field is empty.
      const size_t bar = candy->key.find('_');
      const std::string base = candy->key.substr(0, bar);
      const std::string id = bar == std::string::npos ? "" : candy->key.substr(bar + 1);
      return base + "#" + id + "#0#@#";
    }
    if (candy && drop) return candy->key + "#@#0#" + drop->key + "#";
    if (candy) return candy->key + "#@#0#@#";
    if (drop) return "@#@#0#" + drop->key + "#";
    return "@#@#0#@#";
  }
  // "top"
  const auto& top = lv.top[r][c];
  // Any layer name not matched above ends here, so a layer added to Write's list needs its own
  // branch.
  return top ? LevelFileWriter::TopCell(*top) : "@#0#0#";
}

// A list with a single goal: ("CO1", 12) gives [{"CO1":12}].
Json Target(const char* key, int count) {
  Json goal = Json::object();
  goal[key] = count;
  return Json::array({goal});
}

// The key "1" refers to the first goal, matching the numbering from 1 that the order list uses.
Json Owl() {
  Json people = Json::object();
  people["1"] = "owl";
  return people;
}

// Reads only the fields of the chosen level type, so unusable text in another type's panel does
// not block saving.
void GoalMembers(const EditorLevel& lv, Json& objective) {
  const EditorGoals& g = lv.goals;
  namespace t = editor_text;
  switch (lv.levelType) {
    case t::kOrderType: {
      if (g.order.empty()) Refuse("the order list has no goal");
      Json target = Json::array();
      Json people = Json::object();
      for (size_t i = 0; i < g.order.size(); ++i) {
        const EditorGoalRow& row = g.order[i];
        const std::string where = RowName("order list", i);
        if (!row.selected) Refuse("the " + where + " has no goal key");
        Json goal = Json::object();
        goal[SafeKey(row.key, "the " + where)] = Number(row.num, "the count of the " + where);
        target.push_back(std::move(goal));
        // Animals are matched to goals by position: the first row with id 2 gives "1":"dog". Any
        // whole number passes, as unlisted ids give "cow".
        people[std::to_string(i + 1)] =
            LevelFileWriter::GetPeopleByID(Number(row.id, "the animal id of the " + where));
      }
      objective["target"] = std::move(target);
      objective["targetPeople"] = std::move(people);
      break;
    }
    case t::kBiscuitType:
      objective["target"] = Target("CO1", Number(g.binggan, "the biscuit count"));
      objective["targetPeople"] = Owl();
      break;
    case t::kFloorType:
      // The count comes from the same field as the biscuit type's; only the goal key differs.
      objective["target"] = Target("PDB", Number(g.binggan, "the floor count"));
      objective["targetPeople"] = Owl();
      break;
    case t::kIceCreamType:
      objective["target"] = Target("A_1_1", Number(g.xuegao, "the ice-cream count"));
      objective["targetPeople"] = Owl();
      break;
    case t::kChocolateType:
      objective["target"] = Target("CHO", Number(g.qiaokeli, "the chocolate count"));
      objective["targetPeople"] = Owl();
      break;
    case t::kWolfType: {
      objective["wolfHp"] = Number(g.wolfLife, "the wolf's hit points");
      objective["wolfbout"] = Number(g.wolfHuihe, "the wolf's turn count");
      Json skill = Json::object();
      skill[SafeKey(g.wolfSkill, "the wolf's skill")] =
          Number(g.wolfSkillNum, "the wolf's skill value");
      objective["wolfskill"] = std::move(skill);
      Json targets = Json::object();
      for (size_t i = 0; i < g.wolf.size(); ++i) {
        const EditorGoalRow& row = g.wolf[i];
        // Unselected wolf rows are skipped rather than refused, so emptiness is tested on the
        // result after the loop.
        if (!row.selected) continue;
        const std::string where = RowName("wolf target", i);
        // The targets are one object, so a repeated key keeps the count of the later row; the
        // order and tiger lists keep both rows.
        targets[SafeKey(row.key, "the " + where)] = Number(row.num, "the count of the " + where);
      }
      if (targets.empty()) Refuse("the wolf level has no target");
      objective["wolftarget"] = std::move(targets);
      break;
    }
    case t::kTigerType: {
      if (g.tiger.empty()) Refuse("the tiger list has no goal");
      Json target = Json::array();
      for (size_t i = 0; i < g.tiger.size(); ++i) {
        const EditorGoalRow& row = g.tiger[i];
        const std::string where = RowName("tiger list", i);
        if (!row.selected) Refuse("the " + where + " has no goal key");
        Json goal = Json::object();
        goal[SafeKey(row.key, "the " + where)] = Number(row.num, "the count of the " + where);
        target.push_back(std::move(goal));
      }
      objective["target"] = std::move(target);
      break;
    }
    default:
      Refuse("no level type is chosen");
  }
}

}  // namespace

// Accepts "12" and "12_1", both giving level 12, and refuses "0", "_1" and "12_2". `level` is set
// only on success and `error` only on failure.
bool LevelFileWriter::CheckLevelName(std::string_view name, int& level, std::string& error) {
  std::string_view digits = name;
  if (digits.size() >= 2 && digits.substr(digits.size() - 2) == "_1") digits.remove_suffix(2);
  bool ok = !digits.empty() && digits.size() <= 6;
  for (char ch : digits) ok = ok && ch >= '0' && ch <= '9';
  int value = 0;
  if (ok) {
    // The result needs no check: at most six digits remain, so the value is at most 999999 and
    // fits an int.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    ok = value >= 1;
  }
  if (!ok) {
    error = "The level \"" + std::string(name) +
            "\" is not a level name: use a level number from 1, optionally followed by \"_1\"";
    return false;
  }
  level = value;
  return true;
}

const char* LevelFileWriter::GetPeopleByID(int id) {
  switch (id) {
    case 2:
      return "dog";
    case 3:
      return "elephant";
    case 4:
      return "leopard";
    case 5:
      return "penguin";
    case 6:
      return "hippo";
    case 7:
      return "eagle";
    case 8:
      return "crocodile";
    case 9:
      return "owl";
    case 10:
      return "sloth";
    default:
      return "cow";
  }
}

// The order, biscuit, ice-cream and chocolate types share code 1 and differ only in the goals
// written.
int LevelFileWriter::LevelTypeCode(int option) {
  switch (option) {
    case editor_text::kWolfType:
      return 3;
    case editor_text::kTigerType:
      return 2;
    case editor_text::kFloorType:
      return 4;
    default:
      return 1;
  }
}

std::string LevelFileWriter::TopCell(const EditorPiece& top) {
  // Indexes above 10 are folded back by 10, so 3 and 13 both write 3, while 10 stays 10.
  const int pair = top.index <= 10 ? top.index : top.index - 10;
  std::string flags;
  for (bool side : top.sides) flags += side ? '1' : '0';
  return top.key + "#" + std::to_string(pair) + "#" + flags + "#";
}

// The order of the steps matters. Board rows arrive as quoted strings, so the first three steps
// unwrap them into real arrays; the next five add line breaks, and the last three take some back.
// A row ends up as ["a","b"], on one line. The replacements also act inside strings, so values
// must not contain quotes, backslashes, brackets, braces or commas.
std::string LevelFileWriter::Layout(const Json& document) {
  std::string text = document.dump();
  ReplaceAll(text, "\\", "");
  ReplaceAll(text, "\"[", "[");
  ReplaceAll(text, "]\"", "]");
  ReplaceAll(text, "[", "[\r\n");
  ReplaceAll(text, "]", "]\r\n");
  ReplaceAll(text, ",", ",\r\n");
  ReplaceAll(text, "}", "}\r\n");
  ReplaceAll(text, "{", "{\r\n");
  ReplaceAll(text, "\",\r\n", "\",");
  ReplaceAll(text, "]\r\n,", "],");
  ReplaceAll(text, "[\r\n\"", "[\"");
  return text;
}

// On false, `error` holds the reason and `out` is unchanged.
bool LevelFileWriter::Write(const EditorLevel& lv, const DataManager& data, Output& out,
                            std::string& error) {
  try {
    int playLevel = 0;
    // CheckLevelName words its own error, so this message lacks the "Not saved: " prefix.
    if (!CheckLevelName(lv.level, playLevel, error)) return false;
    const int moves = Number(lv.move, "the move count");
    if (moves < 1) Refuse("the move count must be at least 1 (it reads \"" + lv.move + "\")");
    if (lv.mRow < 1 || lv.mCol < 1) Refuse("the grid is empty: build one first");

    // An ordered_json object keeps insertion order, so the order of these assignments is the order
    // in the file.
    Json doc = Json::object();
    doc["name"] = lv.level;
    Json objective = Json::object();
    objective["levelTpye"] = LevelTypeCode(lv.levelType);
    objective["imove"] = moves;
    GoalMembers(lv, objective);
    Json remain = Json::object();
    remain["C_5_SKILL"] = 80;
    remain["V_SKILL"] = 120;
    remain["H_SKILL"] = 150;
    objective["RemainMoveChangeSkill"] = std::move(remain);
    doc["Objective"] = std::move(objective);
    doc["levelMasteryScore1"] = Number(lv.score1, "star score 1");
    doc["levelMasteryScore2"] = Number(lv.score2, "star score 2");
    doc["levelMasteryScore3"] = Number(lv.score3, "star score 3");
    int panda = Number(lv.panda, "the panda score");
    // A panda score of 1 stands for 50000; the replaced value goes into both the file and `out`.
    if (panda == 1) panda = 50000;
    doc["iPandaScore"] = panda;

    const EditorGoals& g = lv.goals;
    if (g.spawn.empty()) Refuse("the spawn colour list is empty: new pieces need a colour");
    Json spawn = Json::object();
    for (size_t i = 0; i < g.spawn.size(); ++i) {
      const std::string where = RowName("spawn colour", i);
      if (!g.spawn[i].selected) Refuse("the " + where + " has no piece key");
      spawn[SafeKey(g.spawn[i].key, "the " + where)] =
          Number(g.spawn[i].num, "the weight of the " + where);
    }
    doc["gemSpawnChance"] = std::move(spawn);

    Json board = Json::object();
    Json size = Json::object();
    size["width"] = lv.mCol;
    size["height"] = lv.mRow;
    board["visibleSize"] = std::move(size);
    const PartGrid iceParts = Parts(lv, lv.ice, true);
    const PartGrid objParts = Parts(lv, lv.candy, false);
    for (const char* layer : {"ice", "transfer", "sub", "barrier", "obj", "top"}) {
      Json rows = Json::array();
      // The highest row is written first: with nine rows, the first array is row 8.
      for (int r = lv.mRow - 1; r >= 0; --r) {
        Json row = Json::array();
        for (int c = 0; c < lv.mCol; ++c)
          row.push_back(CellString(lv, layer, iceParts, objParts, size_t(r), size_t(c)));
        // The row is stored as a string, which Layout unwraps.
        rows.push_back(row.dump());
      }
      board[layer] = std::move(rows);
    }
    doc["board"] = std::move(board);

    std::string text = Layout(doc);
    // The file must be one the game reads.
    LevelFileReader::Content content;
    std::string readError;
    // The check reads the text after Layout, so damage done by the replacements is refused too.
    if (!LevelFileReader::Read(text, "lv" + lv.level, data, content, readError))
      Refuse("the game could not read it: " + readError);

    // `out` is filled only after the last possible refusal. Level "12_1" gives the file
    // "lv12_1.txt" and play level 12.
    out.text = std::move(text);
    out.fileName = "lv" + lv.level + ".txt";
    out.playLevel = playLevel;
    out.pandaScore = panda;
    return true;
  } catch (const Refusal& e) {
    error = std::string("Not saved: ") + e.what();
    return false;
  }
}
