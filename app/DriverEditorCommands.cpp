/*
 * Drives the open level editor by command: a handler fetches the editor, checks its arguments,
 * calls the editor's own operation and reports through Answer, which adds the verdict to the full
 * dump made by State. Bad arguments and a closed editor are thrown as DriverError, while an
 * operation the editor turns down comes back with "ok" false. The model, the typed fields, the
 * brush and the status line stay in LevelEditor between calls, so commands build on one another,
 * as when rows and cols are set before a new grid is made.
 */
#include "DriverEditorCommands.h"

#include <string>

#include "Driver.h"
#include "editor/EditorTypes.h"
#include "editor/LevelEditor.h"

namespace {

using Json = Driver::Json;

// Looked up afresh for each command, so no handler holds an editor across a scene change, and
// callers can use the result without a null check.
LevelEditor& Editor() {
  LevelEditor* e = LevelEditor::levelEditor.get();
  if (!e) throw DriverError("the level editor is not open (change-scene LevelEditor)");
  return *e;
}

// An empty cell becomes a JSON null rather than being left out, which keeps the column positions
// in the row intact.
Json Piece(const std::optional<EditorPiece>& p) {
  return p ? Json(p->key) : Json();
}

// The size comes from the level's mRow and mCol, not from the layer being read, so all grids in
// one answer have the same shape and each layer must hold at least that many cells. With mRow 2
// and mCol 3 the result is two arrays of three.
template <typename F>
Json Grid(const EditorLevel& lv, F cell) {
  Json rows = Json::array();
  for (int r = 0; r < lv.mRow; ++r) {
    Json row = Json::array();
    for (int c = 0; c < lv.mCol; ++c) row.push_back(cell(size_t(r), size_t(c)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Json Rows(const std::vector<EditorGoalRow>& rows) {
  Json out = Json::array();
  for (const EditorGoalRow& r : rows)
    out.push_back(Json{{"selected", r.selected}, {"key", r.key}, {"num", r.num}, {"id", r.id}});
  return out;
}

Json State(LevelEditor& e) {
  const EditorLevel& lv = e.model;
  Json out = Json::object();
  out["rows"] = lv.mRow;
  out["cols"] = lv.mCol;
  Json fields = Json::object();
  // The result of Field is dereferenced directly, so a name may be added to this list only if the
  // editor has such a field.
  for (const char* name : {"rows", "cols", "level", "move", "score1", "score2", "score3", "panda",
                           "orderCount", "tigerCount", "spawnCount", "binggan", "xuegao",
                           "qiaokeli", "wolfLife", "wolfHuihe", "wolfSkill", "wolfSkillNum"})
    fields[name] = *e.Field(name);
  out["fields"] = std::move(fields);
  out["layer"] = std::string(editor_text::kLayerOptions[size_t(e.layerOption)]);
  out["clear"] = std::string(editor_text::kLayerOptions[size_t(e.clearOption)]);
  out["levelTypeIndex"] = lv.levelType;
  // The text table is indexed only for 0 to 6. Any other value, such as 7, gives an empty text,
  // while "levelTypeIndex" still shows the raw number.
  out["levelType"] = lv.levelType >= 0 && lv.levelType < 7
                         ? std::string(editor_text::kLevelTypeOptions[size_t(lv.levelType)])
                         : std::string();
  out["panel"] = e.shownPanel;
  out["pickerShown"] = e.pickerShown;
  out["brush"] = Json{{"type", EditorObjTypeName(e.brush.type)},
                      {"key", e.brush.key},
                      {"index", e.brush.index},
                      {"topIndex", e.brush.topIndex}};
  Json palettes = Json::array();
  // The order matters to scripts: an entry's position in "keys", counted from 0, is the INDEX that
  // editor-paint takes.
  for (const EditorPalette& p : e.palettes) {
    Json keys = Json::array();
    for (const EditorPaletteEntry& en : p.entries) keys.push_back(en.key);
    palettes.push_back(
        Json{{"name", p.name}, {"type", EditorObjTypeName(p.type)}, {"keys", std::move(keys)}});
  }
  out["palettes"] = std::move(palettes);
  // The names answered differ from the model's members: "sub" reads cell, "obj" candy, "special"
  // skill, "transfer" belt and "mark" belt2.
  Json grid = Json::object();
  grid["sub"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.cell[r][c]); });
  grid["obj"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.candy[r][c]); });
  // This layer is answered as true or false, not as a key or null like its neighbours.
  grid["special"] = Grid(lv, [&](size_t r, size_t c) { return Json(bool(lv.skill[r][c])); });
  grid["drop"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.drop[r][c]); });
  grid["top"] = Grid(lv, [&](size_t r, size_t c) {
    const auto& t = lv.top[r][c];
    if (!t) return Json();
    return Json{{"key", t->key}, {"index", t->index}, {"sides", t->sides}};
  });
  grid["barrier"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.barrier[r][c]); });
  grid["transfer"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.belt[r][c]); });
  grid["mark"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.belt2[r][c]); });
  grid["ice"] = Grid(lv, [&](size_t r, size_t c) { return Piece(lv.ice[r][c]); });
  out["grid"] = std::move(grid);
  // Rows takes a vector, so the wolf rows are copied into a temporary one from their iterator
  // range.
  out["goals"] = Json{{"order", Rows(lv.goals.order)},
                      {"tiger", Rows(lv.goals.tiger)},
                      {"spawn", Rows(lv.goals.spawn)},
                      {"wolf", Rows({lv.goals.wolf.begin(), lv.goals.wolf.end()})}};
  out["status"] = e.status;
  out["savedFile"] = e.savedFile;
  return out;
}

// Callers often pass the operation itself as the second argument. It has finished before this body
// runs, so the dump shows its result. On a refusal "error" repeats the status line, so the reason
// must be there by then.
Json Answer(LevelEditor& e, bool ok) {
  Json out = State(e);
  out["ok"] = ok;
  if (!ok) out["error"] = e.status;
  return out;
}

// These numbers are passed on to the editor's goal operations and also index the table of count
// fields in editor-rows, so their order must not change on its own.
int ListNumber(const std::string& name) {
  if (name == "order") return 0;
  if (name == "tiger") return 1;
  if (name == "spawn") return 2;
  if (name == "wolf") return 3;
  throw DriverError("no goal list \"" + name + "\" (order, tiger, spawn, wolf)");
}

}  // namespace

void RegisterEditorDriverCommands() {
  Driver::Register(
      "editor", [](const DriverArgs&) -> Json { return State(Editor()); }, "editor");
  Driver::Register(
      "editor-paint",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(4, "editor-paint PALETTE INDEX R C");
        LevelEditor& e = Editor();
        const int p = EditorPaletteIndex(a[0]);
        if (p < 0 || size_t(p) >= e.palettes.size())
          throw DriverError("no palette \"" + a[0] + "\"");
        const auto& entries = e.palettes[size_t(p)].entries;
        // Counted from 0 within the palette: one with 5 entries takes 0 to 4.
        const int i = a.Int(1);
        if (i < 0 || size_t(i) >= entries.size())
          throw DriverError("the palette \"" + a[0] + "\" has " + std::to_string(entries.size()) +
                            " entries");
        // PaintCell is given only a row and a column, so the entry has to become the brush first.
        e.SelectObj(entries[size_t(i)]);
        const bool ok = e.PaintCell(a.Int(2), a.Int(3));
        // Written here because Answer takes the error text from the status line.
        if (!ok) e.status = "nothing painted at " + a[2] + ", " + a[3];
        return Answer(e, ok);
      },
      "editor-paint PALETTE INDEX R C");
  Driver::Register(
      "editor-save",
      [](const DriverArgs& a) -> Json {
        LevelEditor& e = Editor();
        // Only the exact word "play" starts the game; any other argument is ignored and the level
        // is just saved.
        const bool play = a.size() > 0 && a[0] == "play";
        bool ok = false;
        if (play) {
          e.SaveLevelPlay();
          // Success is read from the timer of the delayed start: zero or more after the call
          // counts as accepted.
          ok = e.playTimer >= 0;
        } else {
          ok = e.SaveLevel();
        }
        return Answer(e, ok);
      },
      "editor-save [play]");
  Driver::Register(
      "editor-load",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "editor-load N");
        LevelEditor& e = Editor();
        // LoadLevelNow takes no number, so the level goes in through the field as if it had been
        // typed.
        e.SetField("level", a[0]);
        return Answer(e, e.LoadLevelNow());
      },
      "editor-load N");
  Driver::Register(
      "editor-set",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(2, "editor-set NAME VALUE");
        LevelEditor& e = Editor();
        const std::string& name = a[0];
        // These three are pickers set by option number, so they are handled before the general
        // fields.
        if (name == "levelType" || name == "layer" || name == "clear") {
          const int v = a.Int(1);
          // The limit is exclusive: levelType takes 0 to 6, the two layer pickers 0 to 7, so 7 is
          // refused for the first and accepted for the others.
          const int limit = name == "levelType" ? 7 : 8;
          if (v < 0 || v >= limit)
            throw DriverError(name + " is an option number below " + std::to_string(limit));
          if (name == "levelType")
            e.SetLevelType(v);
          else if (name == "layer")
            e.SetLayerOption(v);
          else
            e.SetClearOption(v);
          return Answer(e, true);
        }
        // The value is everything after the name, not just the second argument.
        if (!e.SetField(name, a.rest(1))) throw DriverError("no editor field \"" + name + "\"");
        return Answer(e, true);
      },
      "editor-set NAME VALUE");
  Driver::Register(
      "editor-new",
      [](const DriverArgs&) -> Json {
        LevelEditor& e = Editor();
        return Answer(e, e.CreateMap());
      },
      "editor-new");
  Driver::Register(
      "editor-rows",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(2, "editor-rows LIST N");
        LevelEditor& e = Editor();
        const int list = ListNumber(a[0]);
        // Must come before the table lookup below, which has entries for lists 0 to 2 only.
        if (list > 2) throw DriverError("the wolf list has four fixed rows");
        const char* counts[] = {"orderCount", "tigerCount", "spawnCount"};
        // The count is put in its field before the rebuild, which is told only the list:
        // "editor-rows tiger 5" sets tigerCount to 5 and rebuilds list 1.
        e.SetField(counts[list], a[1]);
        return Answer(e, e.RebuildGoalList(list));
      },
      "editor-rows LIST N");
  Driver::Register(
      "editor-goal",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(3, "editor-goal LIST ROW KEY [COUNT [ID]]");
        LevelEditor& e = Editor();
        const int list = ListNumber(a[0]);
        const int row = a.Int(1);
        // The wolf list always counts four rows; the others are measured as they stand now, so
        // after a rebuild to 3 rows only 0 to 2 are accepted.
        const size_t size = list == 3 ? 4
                                      : (list == 0   ? e.model.goals.order.size()
                                         : list == 1 ? e.model.goals.tiger.size()
                                                     : e.model.goals.spawn.size());
        if (row < 0 || size_t(row) >= size)
          throw DriverError("the list \"" + a[0] + "\" has " + std::to_string(size) + " rows");
        e.SetGoalKey(list, size_t(row), a[2]);
        // The ID follows COUNT, so it cannot be given alone. With neither, only the key is set.
        if (a.size() > 3) e.SetGoalCount(list, size_t(row), a[3], a.size() > 4 ? a[4] : "");
        return Answer(e, true);
      },
      "editor-goal LIST ROW KEY [COUNT [ID]]");
  Driver::Register(
      "editor-clear",
      [](const DriverArgs&) -> Json {
        LevelEditor& e = Editor();
        // Works on the layer picked beforehand with "editor-set clear N".
        e.deleteLevelData();
        return Answer(e, true);
      },
      "editor-clear");
}
