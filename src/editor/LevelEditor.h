#pragma once
// The level editor scene "LevelEditor": a grid of cells in the upper half of the screen, painted
// layer by layer with the mouse; below it the pickers (the layer palette shown, the layer to
// clear, the level type), the number fields (rows, columns, level, moves, star scores, panda
// score), the buttons (new grid, clear layer, save, save and play, play, load, spawn colours),
// one palette or goal panel at a time, the goal-key picker and a status line.
//
// The scene is entered from the title (a fresh editor) or from a level's HUD
// (DataManager::IsLoadLevel: the level being played is loaded 0.5 s after the scene starts).
// Save and play saves the level into the editor's folder and opens the game scene on it after
// 1 s; the game then plays the saved file (DataManager::editorPlayFile) until the map or the
// title opens. Play opens the game scene after 1 s without saving.
//
// The editor's model is an EditorLevel; every operation below acts on it and redraws what it
// changed. The driver calls the same operations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"
#include "editor/EditorPalette.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class EditorObj;

class LevelEditor : public engine::Component {
 public:
  const char* typeName() const override { return "LevelEditor"; }

  // Registers the scene builder under "LevelEditor" (replacing the placeholder).
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- operations (buttons and pickers) -----------------------------------------------------
  // A fresh grid of the rows and columns typed (false, nothing changed, when they are not whole
  // numbers of 0 or more).
  bool CreateMap();
  // Shows the palette of the layer picker / the goal panel of the level-type picker / the
  // spawn-colour panel.
  void changeType();
  void changeLevelType();
  void mubiao();
  // Chooses an option of the layer picker / the layer-to-clear picker / the level-type picker
  // as a pick in the picker would (a number outside the options is ignored).
  void SetLayerOption(int option);
  void SetClearOption(int option);
  void SetLevelType(int option);
  // Makes a palette entry the brush (an entry of type NONE is ignored).
  void SelectObj(const EditorPaletteEntry& entry);
  // Paints one cell with the brush; false when nothing was painted.
  bool PaintCell(int row, int col);
  // Empties the layer chosen in the layer-to-clear picker.
  void deleteLevelData();
  // Saves into the editor's folder; false (nothing written, the reason in `status`) on refusal.
  bool SaveLevel();
  void SaveLevelPlay();
  void PlayLevel();
  // Loads the level typed in the level field (after 0.5 s) / at once.
  void selectLoadLevel();
  bool LoadLevelNow();
  // Rebuilds a goal list with the number of rows typed for it (list: 0 order, 1 tiger, 2 spawn).
  bool RebuildGoalList(int list);
  // Gives a goal key to a row (the picker's choice).
  void SetGoalKey(int list, size_t row, const std::string& key);
  // Sets a goal row's count and (order list) animal id; an empty text keeps the old one.
  void SetGoalCount(int list, size_t row, const std::string& num, const std::string& id);

  // ---- state ---------------------------------------------------------------------------------
  static inline engine::Ref<LevelEditor> levelEditor;
  EditorLevel model;
  EditorBrush brush;
  std::vector<EditorPalette> palettes;
  std::string mapH = "9", mapV = "9";
  int layerOption = 0;     // the layer picker (editor_text::kLayerOptions)
  int clearOption = 0;     // the layer-to-clear picker
  std::string shownPanel;  // "sub" .. "skill", "order" .. "tiger", "spawn"
  std::string status;      // the last message shown to the designer
  std::string savedFile;   // the file of the last successful save
  bool pickerShown = false;
  float loadTimer = -1, playTimer = -1;

  // The number text fields, by name ("rows", "cols", "level", "move", "score1".."score3",
  // "panda", and the goal panels' "orderCount", "tigerCount", "spawnCount", "binggan",
  // "xuegao", "qiaokeli", "wolfLife", "wolfHuihe", "wolfSkill", "wolfSkillNum"); null for an
  // unknown name.
  std::string* Field(const std::string& name);
  // Sets a field and shows it.
  bool SetField(const std::string& name, const std::string& value);

 private:
  struct GoalRowView {
    engine::Ref<engine::Image> image;
    engine::Ref<engine::InputField> num, id;
  };
  struct ListView {
    engine::Ref<engine::RectTransform> panel;
    std::vector<GoalRowView> rows;
  };

  void BuildUi();
  void BuildPalettes();
  void BuildGoalPanels();
  void BuildPicker();
  void ShowPanel(const std::string& name);
  void ShowStatus(std::string text);
  void RedrawAll();
  void RedrawCell(int row, int col);
  void RefreshFields();
  void RefreshGoalRows(int list);
  std::vector<EditorGoalRow>* List(int list);
  void OpenPicker(int list, size_t row);
  engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, float scale);

  engine::Ref<engine::GameObject> board_;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> cells_;
  engine::Ref<engine::Transform> ui_;
  engine::Ref<engine::Image> brushImage_;
  engine::Ref<engine::Text> brushText_, statusText_;
  engine::Ref<engine::Dropdown> dropdown_, dropdown2_, leveldropdown_;
  std::vector<std::pair<std::string, engine::Ref<engine::InputField>>> fields_;
  std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>> panels_;
  ListView lists_[3];
  GoalRowView wolfRows_[4];
  engine::Ref<engine::GameObject> picker_;
  int pickerList_ = 0;
  size_t pickerRow_ = 0;
};
