/*
 * Runs the level editor screen: it builds the interface in code, paints the chosen brush into the
 * level model and redraws the grid from that model. Input fields write their text straight into
 * the model or the grid-size texts, and setters push changes back without raising change events,
 * so the two directions do not loop. Loading and scene changes go through countdown timers that
 * Update runs down. Grid objects and goal rows are views rebuilt from the model, so code that
 * changes the model's size or a list's length must refresh the matching view before it is used
 * again.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <exception>

#include "editor/EditorActions.h"
#include "editor/EditorArt.h"
#include "editor/EditorObj.h"
#include "editor/EditorTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "foundation/SceneUi.h"
#include "level/LevelManager.h"

namespace {

using T = EditorObjType;
const engine::Color kInk = engine::Color::FromBytes(60, 30, 100);
const engine::Color kField = engine::Color::FromBytes(255, 255, 255);
const engine::Color kButton = engine::Color::FromBytes(150, 110, 220);
const engine::Color kPanel = engine::Color::FromBytes(236, 228, 252);

// The layers of the layer pickers, in their option order.
constexpr T kLayerTypes[] = {T::SUB, T::ICE,     T::TRANSFER, T::BARRIER,
                             T::OBJ, T::OBJDROP, T::TOP,      T::SKILL};

// The goal panel of each level-type option.
constexpr const char* kTypePanels[] = {"order", "biscuit", "icecream", "chocolate",
                                       "wolf",  "tiger",   "biscuit"};

// Whole text parsed as a decimal integer.
bool ParseInt(const std::string& text, int& out) {
  // Turns the exception of ToInt into a false result. When it throws, the assignment does not
  // happen, so out keeps the value the caller gave it.
  try {
    out = ConfigTable::ToInt(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Captions also lie on top of palette images, so they are taken out of raycasts; otherwise a label
// could catch the click meant for the button below it.
engine::Text* Caption(engine::Transform* parent, const std::string& text, float x, float y, float w,
                      int size = 18) {
  engine::Text* t = scene_ui::MakeText("Caption", parent, text, size, {w, 24}, {x, y}, kInk);
  t->SetRaycastTarget(false);
  return t;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& text, float x, float y,
                           float w, std::function<void()> action, float h = 44) {
  engine::Image* image = scene_ui::MakeImage("Button " + text, parent, nullptr, {w, h}, {x, y});
  image->SetColor(kButton);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(action));
  engine::Text* label = scene_ui::MakeText("Text", image->transform(), text, 20, {w, h}, {0, 0},
                                           engine::Color::FromBytes(255, 255, 255));
  label->SetRaycastTarget(false);
  return button;
}

engine::InputField* MakeInput(engine::Transform* parent, float x, float y, float w,
                              const std::string& text, float h = 36) {
  engine::Image* bg = scene_ui::MakeImage("Field", parent, nullptr, {w, h}, {x, y});
  bg->SetColor(kField);
  engine::Text* label =
      scene_ui::MakeText("Text", bg->transform(), "", 20, {w - 8, h}, {0, 0}, kInk);
  auto* field = bg->gameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(label);
  field->SetTextWithoutNotify(text);
  return field;
}

engine::Dropdown* MakeDropdown(engine::Transform* parent, float x, float y, float w,
                               const std::vector<std::string>& options) {
  // Options are added before the caller attaches its listener, so filling the list cannot run
  // editor actions while the screen is still being built.
  engine::Image* bg = scene_ui::MakeImage("Dropdown", parent, nullptr, {w, 40}, {x, y});
  bg->SetColor(kField);
  engine::Text* caption =
      scene_ui::MakeText("Label", bg->transform(), "", 20, {w, 40}, {0, 0}, kInk);
  auto* d = bg->gameObject()->AddComponent<engine::Dropdown>();
  d->SetCaptionText(caption);
  d->AddOptions(options);
  return d;
}

std::vector<std::string> Texts(const auto& options) {
  std::vector<std::string> out;
  for (std::string_view o : options) out.emplace_back(o);
  return out;
}

}  // namespace

// ---- scene -----------------------------------------------------------------------------------

void LevelEditor::Register() {
  engine::Scenes::Register("LevelEditor", LevelEditor::Build);
}

void LevelEditor::Build() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(206, 192, 236));
  // Only the camera and this component are made here; the board, the canvas and the panels come
  // from Start.
  engine::GameObject::Create("LevelEditor")->AddComponent<LevelEditor>();
}

void LevelEditor::Start() {
  levelEditor = this;
  board_ = engine::GameObject::Create("Board");
  // The order matters: BuildUi sets ui_, the parent of the palette and goal panels, and the status
  // text that a palette error is written to. changeType comes last because it picks a panel by the
  // name of a built palette.
  BuildUi();
  BuildPalettes();
  BuildGoalPanels();
  changeType();
  DataManager& dm = DataManager::Instance();
  // A one-shot request to open with the selected level. Clearing the flag keeps a later visit to
  // the editor from loading again unasked; the load itself waits half a second on loadTimer.
  if (dm.IsLoadLevel) {
    dm.IsLoadLevel = false;
    model.level = std::to_string(DataManager::iSelectNowLv);
    RefreshFields();
    loadTimer = 0.5f;
  }
}

void LevelEditor::OnDestroy() {
  // The shared pointer is cleared only while it still points here, so an older editor that is
  // destroyed late does not wipe out the entry of a newer one.
  if (levelEditor.get() == this) levelEditor = nullptr;
}

void LevelEditor::Update() {
  const float dt = engine::Time::deltaTime();
  // A timer below zero is idle, so each start fires once. From 0.5 with frames of 0.2 seconds it
  // goes 0.3, 0.1, -0.1 and loads on the third frame, after which this block is skipped.
  if (loadTimer >= 0) {
    loadTimer -= dt;
    if (loadTimer < 0) LoadLevelNow();
  }
  if (playTimer >= 0) {
    playTimer -= dt;
    if (playTimer < 0) SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  }
  // Painting: the primary button held over a cell, the goal-key picker hidden, a brush chosen.
  if (!engine::Input::GetMouseButton(0) || pickerShown || brush.type == T::NONE) return;
  // The interface shares the screen with the board. Without this test, a press on a button could
  // also paint a cell lying behind it.
  if (engine::EventSystem::IsPointerOverUI()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // The hit object is a cell's placeholder, whose EditorObj knows its row and column, so no
  // arithmetic on the board's scale or offset is needed. Since the button is tested as held,
  // dragging paints the cells it passes over and repeats on the same cell every frame.
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
  if (!hit) return;
  EditorObj* obj = hit->gameObject()->GetComponent<EditorObj>();
  if (!obj) return;
  PaintCell(int(obj->Position.x), int(obj->Position.y));
}

// ---- fields ----------------------------------------------------------------------------------

std::string* LevelEditor::Field(const std::string& name) {
  // The one map from field names to their storage, used by the input listeners, SetField and
  // RefreshFields. The row and column texts belong to the editor, not to the model: typing in them
  // changes nothing on the grid until CreateMap parses them. An unknown name gives null.
  EditorGoals& g = model.goals;
  std::pair<const char*, std::string*> fields[] = {
      {"rows", &mapH},
      {"cols", &mapV},
      {"level", &model.level},
      {"move", &model.move},
      {"score1", &model.score1},
      {"score2", &model.score2},
      {"score3", &model.score3},
      {"panda", &model.panda},
      {"orderCount", &g.orderCount},
      {"tigerCount", &g.tigerCount},
      {"spawnCount", &g.spawnCount},
      {"binggan", &g.binggan},
      {"xuegao", &g.xuegao},
      {"qiaokeli", &g.qiaokeli},
      {"wolfLife", &g.wolfLife},
      {"wolfHuihe", &g.wolfHuihe},
      {"wolfSkill", &g.wolfSkill},
      {"wolfSkillNum", &g.wolfSkillNum},
  };
  for (auto& [n, p] : fields)
    if (name == n) return p;
  return nullptr;
}

bool LevelEditor::SetField(const std::string& name, const std::string& value) {
  std::string* f = Field(name);
  if (!f) return false;
  *f = value;
  // Writing through the pointer does not update the screen, so the inputs are filled again from
  // their storage. An unknown name has already returned false with nothing changed.
  RefreshFields();
  return true;
}

void LevelEditor::RefreshFields() {
  // One name may have more than one input, and each gets the stored text. Inputs that no longer
  // exist are skipped, and setting the text without notice keeps the listeners from writing it
  // back.
  for (auto& [name, field] : fields_)
    if (engine::InputField* f = field.get())
      if (const std::string* v = Field(name)) f->SetTextWithoutNotify(*v);
}

// ---- the screen ------------------------------------------------------------------------------

void LevelEditor::BuildUi() {
  engine::Canvas* canvas = scene_ui::MakeCanvas("Canvas", 0);
  engine::Transform* ui = canvas->transform();
  ui_ = ui;
  // The start text is read through Field without a null test, so a new name must be added to
  // Field's table first. The listener looks the name up again on each edit instead of keeping the
  // pointer.
  auto field = [&](const std::string& name, const std::string& caption, float x, float y, float w) {
    Caption(ui, caption, x, y + 28, w + 20, 16);
    engine::InputField* f = MakeInput(ui, x, y, w, *Field(name));
    f->onValueChanged.AddListener([this, name](const std::string& text) {
      if (std::string* v = Field(name)) *v = text;
    });
    fields_.push_back({name, f});
  };

  Caption(ui, "Layer", -270, 2, 160, 16);
  dropdown_ = MakeDropdown(ui, -270, -26, 170, Texts(editor_text::kLayerOptions));
  dropdown_->onValueChanged.AddListener([this](int v) {
    layerOption = v;
    changeType();
  });
  Caption(ui, "Layer to clear", -85, 2, 160, 16);
  dropdown2_ = MakeDropdown(ui, -85, -26, 160, Texts(editor_text::kLayerOptions));
  // Unlike the layer picker, this choice only records what Clear will act on; the visible palette
  // stays as it is.
  dropdown2_->onValueChanged.AddListener([this](int v) { clearOption = v; });
  MakeButton(
      ui, "Clear", 50, -26, 90, [this] { deleteLevelData(); }, 40);
  Caption(ui, "Level type", 235, 2, 200, 16);
  leveldropdown_ = MakeDropdown(ui, 235, -26, 200, Texts(editor_text::kLevelTypeOptions));
  leveldropdown_->onValueChanged.AddListener([this](int v) {
    model.levelType = v;
    changeLevelType();
  });

  field("rows", "Rows", -315, -88, 60);
  field("cols", "Columns", -245, -88, 60);
  MakeButton(
      ui, "New grid", -150, -88, 110, [this] { CreateMap(); }, 40);
  field("level", "Level", -35, -88, 90);
  field("move", "Moves", 55, -88, 70);
  field("score1", "Star 1", -300, -150, 90);
  field("score2", "Star 2", -200, -150, 90);
  field("score3", "Star 3", -100, -150, 90);
  field("panda", "Panda", 5, -150, 100);
  MakeButton(
      ui, "Spawn colours", 145, -150, 150, [this] { mubiao(); }, 40);

  MakeButton(
      ui, "Save", -290, -205, 110, [this] { SaveLevel(); }, 40);
  MakeButton(
      ui, "Save & play", -150, -205, 150, [this] { SaveLevelPlay(); }, 40);
  MakeButton(
      ui, "Play", -15, -205, 100, [this] { PlayLevel(); }, 40);
  MakeButton(
      ui, "Load", 95, -205, 100, [this] { selectLoadLevel(); }, 40);

  Caption(ui, "Brush", 290, -60, 100, 16);
  brushImage_ = scene_ui::MakeImage("Brush", ui, nullptr, {64, 64}, {270, -110});
  brushImage_->SetColor(engine::Color::FromBytes(255, 255, 255, 0));
  brushText_ = Caption(ui, "", 290, -160, 120, 16);
  statusText_ = Caption(ui, "", 0, -240, 700, 18);
}

engine::RectTransform* LevelEditor::Panel(const std::string& name, engine::Transform* parent,
                                          float scale) {
  engine::RectTransform* node = scene_ui::MakeNode(name, parent);
  node->SetSizeDelta({720, 400});
  node->transform()->SetLocalScale({scale, scale, 1});
  // Panels start hidden and are registered by name, and ShowPanel is what makes one visible. A
  // name must be unique, or two panels would show together.
  panels_.push_back({name, node});
  node->gameObject()->SetActive(false);
  return node;
}

void LevelEditor::ShowPanel(const std::string& name) {
  // Palettes and goal panels share this list, so showing a goal panel hides the palette and the
  // other way round. An empty or unknown name hides them all.
  for (auto& [n, node] : panels_)
    if (node) node->gameObject()->SetActive(n == name);
  shownPanel = name;
}

void LevelEditor::BuildPalettes() {
  std::string error;
  palettes = BuildEditorPalettes(DataManager::Instance(), &error);
  // A table error is reported but does not stop the screen. Palettes that got no entries still get
  // their panel, so the layer picker keeps matching its options.
  if (!error.empty()) {
    engine::Log::Error(error);
    ShowStatus(error);
  }
  const DataManager& data = DataManager::Instance();
  for (const EditorPalette& p : palettes) {
    // Entry places are in unscaled panel units; at 0.48 the steps of 100 units appear as 48 on the
    // canvas.
    engine::RectTransform* panel = Panel(p.name, ui_.get(), 0.48f);
    panel->SetAnchoredPosition({0, -486});
    engine::Image* bg = scene_ui::MakeImage("bg", panel, nullptr, {880, 830}, {25, 70});
    bg->SetColor(kPanel);
    for (size_t i = 0; i < p.entries.size(); ++i) {
      const EditorPaletteEntry& e = p.entries[i];
      engine::Image* image =
          scene_ui::MakeImage(e.key, panel, editor_art::EntrySprite(e.type, e.key, e.index, data),
                              {88, 88}, {e.x, e.y});
      image->SetPreserveAspect(true);
      auto* button = image->gameObject()->AddComponent<engine::Button>();
      const std::string name = p.name;
      // Captures the palette name and the entry number, not a reference to the entry, and looks
      // them up at the click. If the palettes were replaced or became shorter, the click finds
      // another entry or does nothing, but never follows a dangling reference.
      button->onClick.AddListener([this, name, i] {
        for (const EditorPalette& q : palettes)
          if (q.name == name && i < q.entries.size()) SelectObj(q.entries[i]);
      });
      // An entry without a picture is drawn as a coloured square with its key, so it can still be
      // recognised and chosen.
      if (!image->sprite()) {
        image->SetColor(kButton);
        Caption(image->transform(), e.key, 0, 0, 88, 20);
      }
    }
  }
}

void LevelEditor::BuildGoalPanels() {
  // A list number of 0 or more adds the button that makes the rows; -1 is for panels with just a
  // count. Typing a count only stores its text, and rows change when the button is pressed.
  auto countRow = [&](engine::Transform* panel, const std::string& field, const std::string& label,
                      int list) {
    Caption(panel, label, -260, 200, 260, 22);
    engine::InputField* f = MakeInput(panel, -260, 160, 120, *Field(field), 44);
    f->onValueChanged.AddListener([this, field](const std::string& t) { *Field(field) = t; });
    fields_.push_back({field, f});
    if (list >= 0)
      MakeButton(panel, "Make rows", -80, 160, 180, [this, list] { RebuildGoalList(list); });
  };
  const char* lists[] = {"order", "tiger", "spawn"};
  const char* counts[] = {"orderCount", "tigerCount", "spawnCount"};
  const char* labels[] = {"Goals", "Tiger goals", "Spawn colours"};
  for (int l = 0; l < 3; ++l) {
    engine::RectTransform* panel = Panel(lists[l], ui_.get(), 0.8f);
    panel->SetAnchoredPosition({0, -450});
    countRow(panel, counts[l], labels[l], l);
    // The panel must be stored before the refresh, because RefreshGoalRows creates no rows for a
    // list without a panel.
    lists_[l].panel = panel;
    RefreshGoalRows(l);
  }
  // The biscuit panel serves two level types, biscuit and collect floor, as kTypePanels names it
  // twice; both therefore edit the same "binggan" text.
  const std::pair<const char*, const char*> singles[] = {
      {"biscuit", "binggan"}, {"icecream", "xuegao"}, {"chocolate", "qiaokeli"}};
  for (const auto& [name, field] : singles) {
    engine::RectTransform* panel = Panel(name, ui_.get(), 0.8f);
    panel->SetAnchoredPosition({0, -450});
    countRow(panel, field, "Goal count", -1);
  }
  engine::RectTransform* wolf = Panel("wolf", ui_.get(), 0.8f);
  wolf->SetAnchoredPosition({0, -450});
  const std::pair<const char*, const char*> wolfFields[] = {{"wolfLife", "Hit points"},
                                                            {"wolfHuihe", "Turns"},
                                                            {"wolfSkill", "Skill"},
                                                            {"wolfSkillNum", "Skill value"}};
  for (int i = 0; i < 4; ++i) {
    const float x = -330 + 200 * float(i);
    const std::string name = wolfFields[i].first;
    Caption(wolf, wolfFields[i].second, x, 200, 180, 22);
    engine::InputField* f = MakeInput(wolf, x, 160, 150, *Field(name), 44);
    f->onValueChanged.AddListener([this, name](const std::string& t) { *Field(name) = t; });
    fields_.push_back({name, f});
  }
  // The wolf has four fixed targets, so these views are made once and later updated in place,
  // unlike the other lists, whose views are destroyed and made again. Their x values are -350,
  // -150, 50 and 250.
  for (size_t i = 0; i < 4; ++i) {
    GoalRowView& v = wolfRows_[i];
    const float x = float(i % 4) * 200 - 350, y = 60;
    v.image = scene_ui::MakeImage("Goal", wolf, nullptr, {70, 70}, {x - 40, y});
    v.image->SetColor(kButton);
    v.image->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [this, i] { OpenPicker(3, i); });
    v.num = MakeInput(wolf, x + 50, y, 90, model.goals.wolf[i].num, 40);
    v.num->onValueChanged.AddListener(
        [this, i](const std::string& t) { model.goals.wolf[i].num = t; });
  }
}

std::vector<EditorGoalRow>* LevelEditor::List(int list) {
  switch (list) {
    case 0:
      return &model.goals.order;
    case 1:
      return &model.goals.tiger;
    case 2:
      return &model.goals.spawn;
    // List 3, the wolf targets, is not a vector of this kind and also ends here, so callers must
    // handle it before they use the result.
    default:
      return nullptr;
  }
}

void LevelEditor::RefreshGoalRows(int list) {
  const DataManager& data = DataManager::Instance();
  // List 3 keeps its views and only gets new pictures and numbers. An unselected target loses its
  // picture and returns to the button colour, which matters when a loaded level has fewer targets
  // than the one before.
  if (list == 3) {
    for (size_t i = 0; i < 4; ++i) {
      GoalRowView& v = wolfRows_[i];
      const EditorGoalRow& row = model.goals.wolf[i];
      if (v.image) {
        v.image->SetSprite(row.selected ? editor_art::GoalSprite(row.key, data) : nullptr);
        v.image->SetColor(row.selected ? engine::Color::FromBytes(255, 255, 255) : kButton);
      }
      if (v.num) v.num->SetTextWithoutNotify(row.num);
    }
    return;
  }
  ListView& view = lists_[list];
  for (GoalRowView& v : view.rows)
    if (v.image) engine::Destroy(v.image->gameObject());
  // The number and id fields are children of the panel, not of the goal image, so destroying the
  // image does not remove them and they need their own calls.
  for (GoalRowView& v : view.rows) {
    if (v.num) engine::Destroy(v.num->gameObject());
    if (v.id) engine::Destroy(v.id->gameObject());
  }
  view.rows.clear();
  if (!view.panel) return;
  const std::vector<EditorGoalRow>& rows = *List(list);
  for (size_t i = 0; i < rows.size(); ++i) {
    const EditorGoalRow& row = rows[i];
    // Four goals a line: row 5 has 5 % 4 = 1 and 5 / 4 = 1, giving x = -150 and y = -40. In the
    // order list the number moves up by 20 to make room for the id field below it.
    const float x = float(i % 4) * 200 - 350, y = 60 - float(i / 4) * 100;
    GoalRowView v;
    v.image = scene_ui::MakeImage("Goal", view.panel.get(),
                                  row.selected ? editor_art::GoalSprite(row.key, data) : nullptr,
                                  {70, 70}, {x - 40, y});
    if (!row.selected) v.image->SetColor(kButton);
    v.image->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [this, list, i] { OpenPicker(list, i); });
    v.num = MakeInput(view.panel.get(), x + 50, list == 0 ? y + 20 : y, 90, row.num, 36);
    // The index is tested at every edit because the list may have become shorter since this field
    // was made; a late event then writes nothing instead of running past the end.
    v.num->onValueChanged.AddListener([this, list, i](const std::string& t) {
      if (i < List(list)->size()) (*List(list))[i].num = t;
    });
    if (list == 0) {
      v.id = MakeInput(view.panel.get(), x + 50, y - 22, 90, row.id, 36);
      v.id->onValueChanged.AddListener([this, i](const std::string& t) {
        if (i < model.goals.order.size()) model.goals.order[i].id = t;
      });
    }
    view.rows.push_back(std::move(v));
  }
}

void LevelEditor::BuildPicker() {
  engine::RectTransform* node = scene_ui::MakeNode("LevelSelect", ui_.get());
  node->SetAnchoredPosition({0, -420});
  node->transform()->SetLocalScale({0.42f, 0.42f, 1});
  engine::Image* bg = scene_ui::MakeImage("bg", node, nullptr, {900, 860}, {0, -160});
  bg->SetColor(engine::Color::FromBytes(90, 70, 130));
  std::vector<std::string> keys;
  for (const ConfigTable::Row& row : DataManager::Instance().dDataGameObj)
    if (!row.key().empty()) keys.push_back(row.key());
  // Added by hand after the table's keys, so this goal can be chosen without relying on a row in
  // the candy table.
  keys.push_back("CO1");
  const DataManager& data = DataManager::Instance();
  for (size_t i = 0; i < keys.size(); ++i) {
    const float x = float(i % 8) * 100 - 350, y = 180 - float(i / 8) * 100;
    engine::Image* image =
        scene_ui::MakeImage(keys[i], node, editor_art::GoalSprite(keys[i], data), {88, 88}, {x, y});
    image->SetPreserveAspect(true);
    const std::string key = keys[i];
    // The target list and row are read at the click, not captured, so one set of buttons serves
    // whichever goal opened the picker last.
    image->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this, key] {
      picker_->SetActive(false);
      pickerShown = false;
      SetGoalKey(pickerList_, pickerRow_, key);
    });
  }
  MakeButton(
      node, "Close", 380, 260, 140,
      [this] {
        picker_->SetActive(false);
        pickerShown = false;
      },
      60);
  picker_ = node->gameObject();
}

void LevelEditor::OpenPicker(int list, size_t row) {
  // The picker is built on first use and afterwards only shown and hidden. pickerShown must follow
  // its visible state, since Update refuses to paint while it is set.
  if (!picker_) BuildPicker();
  pickerList_ = list;
  pickerRow_ = row;
  picker_->SetActive(true);
  pickerShown = true;
}

void LevelEditor::SetGoalKey(int list, size_t row, const std::string& key) {
  EditorGoalRow* target = nullptr;
  if (list == 3) {
    if (row < 4) target = &model.goals.wolf[row];
  } else if (List(list) && row < List(list)->size()) {
    target = &(*List(list))[row];
  }
  if (!target) return;
  target->selected = true;
  target->key = key;
  if (list == 3) {
    RefreshGoalRows(3);
    return;
  }
  // Indexes the views with the model's row number, so both must have the same length.
  // RebuildGoalList and LoadLevelNow keep this true by refreshing the rows after changing a list.
  // Here the length stays the same, so the one picture is changed in place.
  GoalRowView& v = lists_[list].rows[row];
  if (v.image) {
    v.image->SetSprite(editor_art::GoalSprite(key, DataManager::Instance()));
    v.image->SetColor(engine::Color::FromBytes(255, 255, 255));
  }
}

void LevelEditor::SetGoalCount(int list, size_t row, const std::string& num,
                               const std::string& id) {
  EditorGoalRow* target = nullptr;
  if (list == 3) {
    if (row < 4) target = &model.goals.wolf[row];
  } else if (List(list) && row < List(list)->size()) {
    target = &(*List(list))[row];
  }
  if (!target) return;
  // An empty argument means leave this value as it is, so a caller can set the number or the id
  // alone. An empty text therefore cannot be stored this way.
  if (!num.empty()) target->num = num;
  if (!id.empty()) target->id = id;
  RefreshGoalRows(list);
}

void LevelEditor::ShowStatus(std::string text) {
  status = std::move(text);
  if (statusText_) statusText_->SetText(status);
}

// ---- the grid --------------------------------------------------------------------------------

void LevelEditor::RedrawAll() {
  // The old objects must be destroyed before assign drops their references. The slots are then
  // sized from the model, which is why a change of grid size needs this method and not RedrawCell,
  // whose bounds test uses the model's size.
  for (auto& row : cells_)
    for (auto& cell : row)
      if (cell) engine::Destroy(cell.get());
  cells_.assign(size_t(model.mRow),
                std::vector<engine::Ref<engine::GameObject>>(size_t(model.mCol)));
  const float s = DataManager::CandySzie;
  float scale = 1;
  // The board shrinks to fit 6.9 units across and 5.6 up but is never enlarged: one 13.8 units
  // wide and 5 high gets the scale 0.5. A grid with no rows or no columns keeps 1 and avoids
  // dividing by zero.
  if (model.mCol > 0 && model.mRow > 0)
    scale = std::min({1.0f, 6.9f / (float(model.mCol) * s), 5.6f / (float(model.mRow) * s)});
  board_->transform()->SetLocalScale({scale, scale, 1});
  // Cells are placed by their centres, so three columns start one scaled cell left of the middle
  // and end one right of it. The added half cell puts the lower edge of row 0 at 0.45, and the
  // height limit of 5.6 keeps the top at 6.05 or lower.
  board_->transform()->SetLocalPosition(
      {-float(model.mCol - 1) * s * scale / 2, 0.45f + s * scale / 2, 0});
  for (int r = 0; r < model.mRow; ++r)
    for (int c = 0; c < model.mCol; ++c) RedrawCell(r, c);
}

void LevelEditor::RedrawCell(int row, int col) {
  if (!model.Inside(row, col)) return;
  auto& slot = cells_[size_t(row)][size_t(col)];
  // The whole cell is replaced, whatever layer changed. Its pieces are children of one root, so
  // destroying that root removes them along with the collider.
  if (slot) engine::Destroy(slot.get());
  engine::GameObject* root = engine::GameObject::Create("Cell", board_->transform());
  slot = root;
  const size_t r = size_t(row), c = size_t(col);
  // The placeholder holds the cell's collider.
  EditorObj* placeholder = EditorObj::Make(root->transform(), 0);
  placeholder->InitObj(row, col, T::NONE, EditorPiece{}, false);
  placeholder->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize(
      {DataManager::CandySzie, DataManager::CandySzie});
  struct Layer {
    const std::optional<EditorPiece>& piece;
    T type;
    int order;
  };
  // Candies and special pieces share one layer, and this flag tells them apart. It selects the
  // SKILL type, which in turn passes bskill to InitObj and turns off the footprint shift.
  const bool special = model.skill[r][c];
  const Layer layers[] = {
      {model.cell[r][c], T::SUB, 1},        {model.barrier[r][c], T::BARRIER, 2},
      {model.ice[r][c], T::ICE, 3},         {model.belt[r][c], T::TRANSFER, 4},
      {model.belt2[r][c], T::TRANSFER2, 5}, {model.candy[r][c], special ? T::SKILL : T::OBJ, 6},
      {model.drop[r][c], T::OBJDROP, 7},    {model.top[r][c], T::TOP, 8},
  };
  for (const Layer& l : layers) {
    if (!l.piece) continue;
    EditorObj* obj = EditorObj::Make(root->transform(), l.order);
    obj->InitObj(row, col, l.type, *l.piece, l.type == T::SKILL);
    // Sides are set after InitObj, which stores the key that resetTop tests; for doors and covers
    // the call returns at once.
    if (l.type == T::TOP) {
      const auto& sides = l.piece->sides;
      obj->resetTop(sides[0], sides[1], sides[2], sides[3]);
    }
  }
}

bool LevelEditor::CreateMap() {
  int rows = 0, cols = 0;
  // Both texts are checked before the model is touched, so a refused size leaves the current grid
  // intact. Zero is accepted and gives an empty board.
  if (!ParseInt(mapH, rows) || !ParseInt(mapV, cols) || rows < 0 || cols < 0) {
    ShowStatus("Rows and columns must be whole numbers of 0 or more");
    return false;
  }
  if (rows > 12 || cols > 12) {
    ShowStatus("The board has at most 12 rows and 12 columns");
    return false;
  }
  model.CreateMap(rows, cols);
  RedrawAll();
  ShowStatus("New grid of " + std::to_string(rows) + " x " + std::to_string(cols));
  return true;
}

void LevelEditor::changeType() {
  // The layer option is used directly as a palette number, so the picker's texts and the palettes
  // must keep one order.
  if (layerOption >= 0 && size_t(layerOption) < palettes.size())
    ShowPanel(palettes[size_t(layerOption)].name);
  else
    ShowPanel("");
}

void LevelEditor::changeLevelType() {
  ShowPanel(model.levelType >= 0 && model.levelType < 7 ? kTypePanels[model.levelType] : "");
}

void LevelEditor::mubiao() {
  ShowPanel("spawn");
}

void LevelEditor::SetLayerOption(int option) {
  if (option < 0 || option >= int(editor_text::kLayerOptions.size())) return;
  layerOption = option;
  // The picker is moved without notice because its listener would call changeType as well; the
  // explicit call below does it once. An option out of range has already returned, leaving the old
  // choice.
  if (dropdown_) dropdown_->SetValueWithoutNotify(option);
  changeType();
}

void LevelEditor::SetClearOption(int option) {
  if (option < 0 || option >= int(editor_text::kLayerOptions.size())) return;
  clearOption = option;
  if (dropdown2_) dropdown2_->SetValueWithoutNotify(option);
}

void LevelEditor::SetLevelType(int option) {
  if (option < 0 || option >= int(editor_text::kLevelTypeOptions.size())) return;
  model.levelType = option;
  if (leveldropdown_) leveldropdown_->SetValueWithoutNotify(option);
  changeLevelType();
}

void LevelEditor::SelectObj(const EditorPaletteEntry& entry) {
  // An entry without a type is ignored, so the previous brush stays active.
  if (entry.type == T::NONE) return;
  brush = entry.Brush();
  if (brushImage_) {
    brushImage_->SetSprite(
        editor_art::EntrySprite(entry.type, entry.key, entry.index, DataManager::Instance()));
    // The preview starts fully transparent, so it has to be given a solid colour once a brush is
    // chosen.
    brushImage_->SetColor(engine::Color::FromBytes(255, 255, 255));
  }
  if (brushText_) brushText_->SetText(entry.key);
}

bool LevelEditor::PaintCell(int row, int col) {
  // A refused paint returns before any redraw; an accepted one rebuilds just this cell, which
  // keeps dragging over the board cheap.
  if (!model.Paint(brush, row, col, DataManager::Instance())) return false;
  RedrawCell(row, col);
  return true;
}

void LevelEditor::deleteLevelData() {
  if (clearOption < 0 || clearOption >= 8) return;
  model.Clear(kLayerTypes[clearOption]);
  RedrawAll();
  ShowStatus(std::string("Cleared the layer ") +
             std::string(editor_text::kLayerOptions[size_t(clearOption)]));
}

bool LevelEditor::RebuildGoalList(int list) {
  const char* counts[] = {"orderCount", "tigerCount", "spawnCount"};
  int n = 0;
  // The list number is tested first, so the lookup in counts is never reached with a bad index.
  // The limit of 24 gives six lines of four goals, the last at y = 60 - 500 = -440.
  if (list < 0 || list > 2 || !ParseInt(*Field(counts[list]), n) || n < 0 || n > 24) {
    ShowStatus("The number of rows must be a whole number from 0 to 24");
    return false;
  }
  EditorLevel::Rebuild(*List(list), n);
  // The row views must be made again right away, because SetGoalKey relies on them having the
  // list's length.
  RefreshGoalRows(list);
  return true;
}

bool LevelEditor::SaveLevel() {
  std::string path, error;
  // A failed save returns here, so savedFile keeps the last file that was written and PlayFile is
  // not called.
  if (!editor_actions::Save(model, path, error)) {
    ShowStatus(error);
    engine::Log::Warning(error);
    return false;
  }
  savedFile = path;
  editor_actions::PlayFile(path, DataManager::iSelectNowLv);
  RefreshFields();
  ShowStatus("Saved " + path);
  return true;
}

void LevelEditor::SaveLevelPlay() {
  // The scene changes a second later, and only after a successful save; on failure the editor
  // stays open with the error in its status line.
  if (SaveLevel()) playTimer = 1.0f;
}

void LevelEditor::PlayLevel() {
  // Starts the same countdown without saving, so edits made since the last save are not written
  // first.
  playTimer = 1.0f;
}

void LevelEditor::selectLoadLevel() {
  // Pressing Load again during the wait restarts the half second instead of adding a second load.
  // The level number is parsed when the timer runs out, so it can still be edited until then.
  loadTimer = 0.5f;
}

bool LevelEditor::LoadLevelNow() {
  int number = 0;
  if (!ParseInt(model.level, number)) {
    ShowStatus("The level to load must be a level number (it reads \"" + model.level + "\")");
    return false;
  }
  std::string error;
  if (!editor_actions::Load(model, number, error)) {
    ShowStatus(error);
    engine::Log::Warning(error);
    return false;
  }
  // The size fields live outside the model, so they are copied by hand; otherwise New grid would
  // use the size typed before the load.
  mapH = std::to_string(model.mRow);
  mapV = std::to_string(model.mCol);
  // Wolf and tiger levels leave editorlevelType at its earlier value.
  if (model.levelType != editor_text::kWolfType && model.levelType != editor_text::kTigerType)
    LevelManager::Instance().editorlevelType = model.levelType;
  // The grid may have a new size and the goal lists new lengths, so every view is rebuilt, the
  // fourth list being the wolf targets. SetLevelType then moves the picker to the loaded type and
  // brings up its goal panel in place of the palette.
  RedrawAll();
  RefreshFields();
  for (int l = 0; l < 4; ++l) RefreshGoalRows(l);
  SetLevelType(model.levelType);
  ShowStatus("Loaded level " + std::to_string(number));
  return true;
}
