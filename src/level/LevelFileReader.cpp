/*
 * Reads a level file's JSON text into a Content, checking structure, number ranges and keys
 * against the loaded tables on the way. Reader parses the text, takes the goals and scores, then
 * walks the board layer by layer and passes each cell to Cell. The first failed check throws
 * ReadFailure with the source and the place in the file, which ends the reading.
 * LevelFileReader::Read turns that into an error text and hands over the result only when the
 * whole file has passed.
 */
#include "level/LevelFileReader.h"

#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/DataManager.h"

namespace {

using Json = nlohmann::ordered_json;
using LevelObject = LevelManager::LevelObject;

// Marks a failure whose message is already complete, so the outer Read can pass it on unchanged
// and wrap other exceptions in a text of its own.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A member path as messages show it: "Objective"."target"[0]."CO1".
std::string Quote(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}
std::string Sub(const std::string& path, std::string_view name) {
  return path + "." + Quote(name);
}
std::string At(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// A short picture of a JSON value for messages.
std::string Describe(const Json& v) {
  std::string text = v.dump();
  // Text over 40 characters is cut to 37 plus three dots, so it is again 40 long.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// The whole text must be one number that fits an int: "12" and "-3" pass; "", "+5", " 5", "12a"
// and "3000000000" do not. Callers that need a number from 0 must refuse the minus sign
// themselves.
bool IsDecimal(std::string_view s) {
  if (s.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// A closing '#' adds an empty last piece: "a#b#" gives "a", "b" and "", and an empty cell gives
// one empty piece. The pieces are views into the cell's text, so that text must outlive them and
// stay unchanged.
std::vector<std::string_view> SplitFields(std::string_view cell) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = cell.find('#', start);
    if (at == std::string_view::npos) {
      pieces.push_back(cell.substr(start));
      return pieces;
    }
    pieces.push_back(cell.substr(start, at - start));
    start = at + 1;
  }
}

enum class Layer { Sub, Top, Obj, Ice, Transfer, Barrier };

// Ties a layer to its member name under "board" and to the least number of fields its cells must
// have. Cell relies on that number when it indexes fields, so a check that reads a further field
// needs a higher number here.
struct LayerInfo {
  Layer layer;
  const char* name;
  size_t fields;  // fields the game reads from every cell
};

// In the order the cells are read.
constexpr LayerInfo kLayers[] = {
    {Layer::Sub, "sub", 1}, {Layer::Top, "top", 3},           {Layer::Obj, "obj", 4},
    {Layer::Ice, "ice", 2}, {Layer::Transfer, "transfer", 2}, {Layer::Barrier, "barrier", 1},
};

// Holds references to the source name and the tables, so it must not outlive them; it is made for
// a single Read call.
class Reader {
 public:
  Reader(const std::string& source, const DataManager& data) : source_(source), data_(data) {}

  void Read(std::string_view text, LevelFileReader::Content& out) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Shared because the parsed document goes into the result at the end. The references taken
    // from it below point into this object and stay valid as long as it lives.
    auto doc = std::make_shared<Json>();
    try {
      *doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
      // The library starts its messages with a tag such as "[json.exception.parse_error.101] ";
      // the part up to "] " is cut, which leaves the position and the reason.
      std::string what = e.what();
      if (size_t at = what.find("] ");
          what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
        what = what.substr(at + 2);
      Fail("not valid JSON: " + what);
    } catch (const Json::exception& e) {  // a number out of range (no position)
      Fail(std::string("not valid JSON: ") + e.what());
    }
    const Json& root = *doc;
    if (!root.is_object())
      Fail("the file must hold one JSON object (found " + Describe(root) + ")");
    // Comes before the first key lookup, so a table that did not load is reported by its own name
    // and not as a wrong key in the level.
    RequireTables();

    out.name = Text(Member(root, "name", ""), Quote("name"));
    out.isOpenGuide = false;
    // Optional: the text "1" or the number 1 turns it on. Other values, the JSON value true among
    // them, leave it off without an error.
    if (auto it = root.find("isOpenGuide"); it != root.end()) {
      const Json& v = *it;
      out.isOpenGuide = (v.is_string() && v.get<std::string>() == "1") ||
                        (v.is_number() && v.get<double>() == 1.0);
    }

    const std::string objectivePath = Quote("Objective");
    const Json& objective = Object(Member(root, "Objective", ""), objectivePath);
    out.imove = Integer(Member(objective, "imove", objectivePath), Sub(objectivePath, "imove"));
    out.levelTpyeValue =
        Integer(Member(objective, "levelTpye", objectivePath), Sub(objectivePath, "levelTpye"));
    out.bDIBAN = false;
    // Type 4 is an ordinary level with bDIBAN set. Numbers without a case, such as 1 or 7, are
    // ordinary levels without it and are not refused. The raw number stays in levelTpyeValue.
    switch (out.levelTpyeValue) {
      case 4:
        out.levelTpye = LevelsType::COMMON;
        out.bDIBAN = true;
        break;
      case 3:
        out.levelTpye = LevelsType::WOLF;
        break;
      case 2:
        out.levelTpye = LevelsType::TIGER;
        break;
      default:
        out.levelTpye = LevelsType::COMMON;
        break;
    }

    // A wolf level takes its goals from "wolftarget" and does not need "target" or "targetPeople";
    // the other types must have "target". The keys of "wolfskill" are not checked against a table,
    // while those of "wolftarget" must be goal keys.
    if (out.levelTpye == LevelsType::WOLF) {
      out.wolfHp =
          Integer(Member(objective, "wolfHp", objectivePath), Sub(objectivePath, "wolfHp"));
      out.wolfbout =
          Integer(Member(objective, "wolfbout", objectivePath), Sub(objectivePath, "wolfbout"));
      out.wolfSkill = KeyInts(Member(objective, "wolfskill", objectivePath),
                              Sub(objectivePath, "wolfskill"), false, false);
      out.wolfTarget = KeyInts(Member(objective, "wolftarget", objectivePath),
                               Sub(objectivePath, "wolftarget"), true, false);
    } else {
      const std::string targetPath = Sub(objectivePath, "target");
      const Json& target = Array(Member(objective, "target", objectivePath), targetPath);
      // The array holds objects, and their members are joined into one list in file order:
      // [{"CO1": 10}, {"CO1": 5}] gives two goals, as equal keys from different objects are not
      // added up.
      for (size_t i = 0; i < target.size(); ++i) {
        for (LevelObject& goal : KeyInts(target[i], At(targetPath, i), true, false))
          out.target.push_back(std::move(goal));
      }
      // Tests the derived type, so type 4 and the unlisted numbers need "targetPeople" too; a
      // tiger level does not.
      if (out.levelTpye == LevelsType::COMMON) {
        const std::string peoplePath = Sub(objectivePath, "targetPeople");
        const Json& people = Object(Member(objective, "targetPeople", objectivePath), peoplePath);
        for (auto it = people.begin(); it != people.end(); ++it)
          out.targetPeople.push_back(
              {it.key(), SpritePeopleTypeFromName(Text(it.value(), Sub(peoplePath, it.key())))});
      }
    }

    // Optional: the entries up to the first that is not an integer.
    if (auto it = objective.find("RemainMoveChangeSkill");
        it != objective.end() && it->is_object()) {
      for (auto m = it->begin(); m != it->end(); ++m) {
        // Ends the list instead of failing: with "V_SKILL": 2, "H_SKILL": "x" and a third entry,
        // only the first is kept. A key other than the two names below counts as C_5_SKILL.
        if (!IsInt(m.value())) break;
        SkillType kind = m.key() == "V_SKILL"   ? SkillType::V_SKILL
                         : m.key() == "H_SKILL" ? SkillType::H_SKILL
                                                : SkillType::C_5_SKILL;
        out.remainMoveChangeSkill.push_back({kind, m.value().get<int>()});
      }
    }

    out.score1 = Integer(Member(root, "levelMasteryScore1", ""), Quote("levelMasteryScore1"));
    out.score2 = Integer(Member(root, "levelMasteryScore2", ""), Quote("levelMasteryScore2"));
    out.score3 = Integer(Member(root, "levelMasteryScore3", ""), Quote("levelMasteryScore3"));
    // The default stays when the member is missing or is not an integer in int range; neither is
    // an error.
    out.iPandaScore = 50000;
    if (auto it = root.find("iPandaScore"); it != root.end() && IsInt(*it))
      out.iPandaScore = it->get<int>();

    out.gemSpawnChance =
        KeyInts(Member(root, "gemSpawnChance", ""), Quote("gemSpawnChance"), false, true);
    if (out.gemSpawnChance.empty())
      Fail("the member \"gemSpawnChance\" names no piece key: new pieces need at least one");

    ReadBoard(Object(Member(root, "board", ""), Quote("board")), out);
    // Moved last, after the final use of root and of the references into it.
    out.document = std::move(doc);
  }

 private:
  // Does not return, so the code after a failed check may rely on what was checked, as Member does
  // when it follows its iterator.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReadFailure("Level file \"" + source_ + "\": " + what);
  }

  void RequireTables() const {
    const std::pair<const ConfigTable*, const char*> tables[] = {
        {&data_.dDataGameSub, "GameSub"},           {&data_.dDataGameObj, "GameObj"},
        {&data_.dDataGameTop, "GameTop"},           {&data_.dDataIce, "Ice"},
        {&data_.dDataGameTransfer, "GameTransfer"}, {&data_.dDataGameBarrier, "GameBarrier"},
    };
    for (const auto& [table, name] : tables)
      if (!table->loaded())
        throw ReadFailure("Level file \"" + source_ + "\": cannot be checked, the table \"Data/" +
                          name + "\" is not loaded");
  }

  // An empty parent means the root object, whose members are named without a path in front. The
  // result is a reference into the document, not a copy.
  const Json& Member(const Json& object, const char* name, const std::string& parent) const {
    auto it = object.find(name);
    if (it == object.end())
      Fail("the member " + (parent.empty() ? Quote(name) : Sub(parent, name)) + " is missing");
    return *it;
  }

  static bool IsInt(const Json& v) {
    // Unsigned values are tested first because the library also reports them as integers, and a
    // very large one would not fit the int64_t below. A number written as 5.0 is a floating-point
    // value and is refused, as is 3000000000.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
    if (v.is_number_integer()) {
      const int64_t n = v.get<int64_t>();
      return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
  }

  int Integer(const Json& v, const std::string& path) const {
    if (!IsInt(v)) Fail("the member " + path + " must be an integer (found " + Describe(v) + ")");
    return v.get<int>();
  }

  std::string Text(const Json& v, const std::string& path) const {
    if (!v.is_string()) Fail("the member " + path + " must be a text (found " + Describe(v) + ")");
    return v.get<std::string>();
  }

  const Json& Object(const Json& v, const std::string& path) const {
    if (!v.is_object())
      Fail("the member " + path + " must be an object (found " + Describe(v) + ")");
    return v;
  }

  const Json& Array(const Json& v, const std::string& path) const {
    if (!v.is_array()) Fail("the member " + path + " must be an array (found " + Describe(v) + ")");
    return v;
  }

  // An object of key to integer, in member order. Goal keys must be known board-object keys;
  // spawn keys must be "GameObj" keys.
  std::vector<LevelObject> KeyInts(const Json& v, const std::string& path, bool goalKeys,
                                   bool pieceKeys) const {
    const Json& object = Object(v, path);
    std::vector<LevelObject> out;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string memberPath = Sub(path, it.key());
      const int n = Integer(it.value(), memberPath);
      // The key cache covers several tables at once, so a goal may be a piece, a barrier, a buried
      // piece or a top object. A spawn key is looked up in the piece table alone.
      if (goalKeys && !data_.htDataCache.contains(it.key()))
        Fail("the member " + memberPath + ": the goal key " + Quote(it.key()) +
             " is no key of the tables \"GameObj\", \"GameBarrier\", \"Ice\" or \"GameTop\"");
      if (pieceKeys && !data_.dDataGameObj.Contains(it.key()))
        Fail("the member " + memberPath + ": the piece key " + Quote(it.key()) +
             " is not a row of the table \"GameObj\"");
      out.push_back({it.key(), n});
    }
    return out;
  }

  void ReadBoard(const Json& board, LevelFileReader::Content& out) const {
    const std::string boardPath = Quote("board");
    const std::string sizePath = Sub(boardPath, "visibleSize");
    const Json& size = Object(Member(board, "visibleSize", boardPath), sizePath);
    const int width = Integer(Member(size, "width", sizePath), Sub(sizePath, "width"));
    const int height = Integer(Member(size, "height", sizePath), Sub(sizePath, "height"));
    if (width < 1 || height < 1)
      Fail("the member " + sizePath + " must give at least one column and one row (found width " +
           std::to_string(width) + ", height " + std::to_string(height) + ")");
    // Checked before the grids are made, so the size in the file cannot ask for more memory than
    // the largest board needs.
    if (width > LevelFileReader::kMaxWidth || height > LevelFileReader::kMaxHeight)
      Fail("the member " + sizePath + " asks for a board of width " + std::to_string(width) +
           ", height " + std::to_string(height) + "; a board has at most " +
           std::to_string(LevelFileReader::kMaxWidth) + " columns and " +
           std::to_string(LevelFileReader::kMaxHeight) + " rows");
    out.size = {width, height};

    for (const LayerInfo& info : kLayers) {
      const std::string layerPath = Sub(boardPath, info.name);
      const Json& rows = Array(Member(board, info.name, boardPath), layerPath);
      // More rows or cells than the size asks for are allowed, and the surplus is not read; fewer
      // are an error.
      if (rows.size() < size_t(height))
        Fail("the member " + layerPath + " has " + std::to_string(rows.size()) +
             " rows, fewer than the " + std::to_string(height) + " of \"visibleSize\"");
      LevelManager::TextGrid grid(size_t(height), std::vector<std::string>(size_t(width), ""));
      for (int i = 0; i < height; ++i) {
        const std::string rowWhere = "the member " + layerPath + ", file row " + std::to_string(i);
        const Json& row = rows[size_t(i)];
        if (!row.is_array())
          Fail(rowWhere + " must be an array of cell strings (found " + Describe(row) + ")");
        if (row.size() < size_t(width))
          Fail(rowWhere + " has " + std::to_string(row.size()) + " cells, fewer than the " +
               std::to_string(width) + " of \"visibleSize\"");
        for (int j = 0; j < width; ++j) {
          const std::string where = rowWhere + ", cell " + std::to_string(j);
          // The file lists the top row first, while grid row 0 is the bottom one. With height 9,
          // file row 0 goes to grid row 8 and file row 8 to grid row 0. The flip uses the board's
          // height, not the number of rows in the file, so surplus rows do not shift it.
          grid[size_t(height - 1 - i)][size_t(j)] = Cell(info, row[size_t(j)], where);
        }
      }
      switch (info.layer) {
        case Layer::Sub:
          out.sub = std::move(grid);
          break;
        case Layer::Top:
          out.top = std::move(grid);
          break;
        case Layer::Obj:
          out.obj = std::move(grid);
          break;
        case Layer::Ice:
          out.ice = std::move(grid);
          break;
        case Layer::Transfer:
          out.transfer = std::move(grid);
          break;
        case Layer::Barrier:
          out.barrier = std::move(grid);
          break;
      }
    }
  }

  // One cell string, checked for its layer.
  std::string Cell(const LayerInfo& info, const Json& v, const std::string& where) const {
    std::string cell;
    // Has a message of its own, ahead of the general one for wrong kinds. A bare number is
    // accepted as its text, but it holds no '#', so it can only pass on layers that need one
    // field.
    if (v.is_null()) Fail(where + " is null; every cell needs its cell string");
    if (v.is_string())
      cell = v.get<std::string>();
    else if (v.is_number())
      cell = v.dump();
    else
      Fail(where + " must be a cell string (found " + Describe(v) + ")");

    const std::string at = where + " (" + Quote(cell) + ")";
    const std::vector<std::string_view> f = SplitFields(cell);
    // Must come before the switch, which reads fields up to f[3] without asking again whether they
    // exist.
    if (f.size() < info.fields)
      Fail(at + " has too few fields: a \"" + info.name + "\" cell needs " +
           std::to_string(info.fields) + ", each followed by '#'");
    auto key = [&](std::string_view k, const ConfigTable& table, const char* tableName,
                   const char* what) {
      if (!table.Contains(k))
        Fail(at + ": the " + what + " " + Quote(k) + " is not a row of the table \"" + tableName +
             "\"");
    };
    switch (info.layer) {
      case Layer::Sub:
        key(f[0], data_.dDataGameSub, "GameSub", "cell kind");
        break;
      case Layer::Obj:
        // "@" in the first field stands for no piece, and then the special id is not checked. The
        // part index and the refill key are checked in either case.
        if (f[0] != "@") {
          key(f[0], data_.dDataGameObj, "GameObj", "piece key");
          if (f[1] != "@" && !IsDecimal(f[1]))
            Fail(at + ": the special id " + Quote(f[1]) + " must be \"@\" or a decimal number");
        }
        // IsDecimal goes first because it refuses an empty field, so f[2][0] has a character to
        // look at. The second test refuses negative numbers, "-0" included.
        if (!IsDecimal(f[2]) || f[2][0] == '-')
          Fail(at + ": the part index " + Quote(f[2]) + " must be a decimal number from 0");
        // "@" and "G" are accepted without a lookup; other refill entries must be piece keys.
        if (f[3] != "@" && f[3] != "G") key(f[3], data_.dDataGameObj, "GameObj", "refill key");
        break;
      case Layer::Top:
        if (f[0] != "@") {
          key(f[0], data_.dDataGameTop, "GameTop", "top key");
          // The door number matters only for the exact keys "O" and "I", whereas the rope test
          // below applies to a key with "SZ" anywhere in it. For other top keys the second and
          // third fields must exist but may hold any text.
          if ((f[0] == "O" || f[0] == "I") && !IsDecimal(f[1]))
            Fail(at + ": the door number " + Quote(f[1]) + " must be a decimal number");
          if (f[0].find("SZ") != std::string_view::npos &&
              (f[2].size() != 4 || f[2].find_first_not_of("01") != std::string_view::npos))
            Fail(at + ": the rope flags " + Quote(f[2]) +
                 " must be four characters \"0\" or \"1\" (up, down, left, right)");
        }
        break;
      case Layer::Ice:
        // Each layer has its own mark for an empty cell: "X" here, "N" for belts and barriers, "@"
        // for pieces and top objects. The sub layer has none, so each of its cells must name a
        // table row.
        if (f[0] != "X") key(f[0], data_.dDataIce, "Ice", "buried-piece key");
        break;
      case Layer::Transfer:
        if (f[0] != "N") key(f[0], data_.dDataGameTransfer, "GameTransfer", "belt key");
        break;
      case Layer::Barrier:
        if (f[0] != "N") key(f[0], data_.dDataGameBarrier, "GameBarrier", "barrier key");
        break;
    }
    return cell;
  }

  const std::string& source_;
  const DataManager& data_;
};

}  // namespace

bool LevelFileReader::Read(std::string_view text, const std::string& source,
                           const DataManager& data, Content& out, std::string& error) {
  try {
    // Filled apart from the caller's object, so a failed read leaves `out` as it was, with only
    // `error` changed.
    Content content;
    Reader(source, data).Read(text, content);
    out = std::move(content);
    error.clear();
    return true;
  } catch (const ReadFailure& e) {
    // ReadFailure is itself a std::exception, so its handler must stand first; the other one would
    // put a second "Level file" in front of the message.
    error = e.what();
  } catch (const std::exception& e) {
    error = "Level file \"" + source + "\" could not be read: " + e.what();
  }
  return false;
}
