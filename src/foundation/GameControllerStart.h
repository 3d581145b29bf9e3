#pragma once
// The start-up step of the start scene. On its first frame Init sets 60 frames per second,
// loads the configuration file and all tables, registers the scenes, reads the lives timer and
// picks the language with the font of the current LanguageType.
//
// The font list and the touch test outlive the start scene: later scenes read `lLanguage` (the
// title's language buttons) and call `TouchChecker` (pop-ups that close on a tap outside), so
// both are class-level and stay usable for the whole run; `Instance` reads null once the start
// scene is gone.
//
// When a table or the configuration file cannot be loaded, the start-up stops: the error is
// logged once and shown on an error screen, and the first load does not start.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Font;
class GameObject;
}  // namespace engine

class GameControllerStart : public engine::Component {
 public:
  const char* typeName() const override { return "GameControllerStart"; }
  void Awake() override;
  void Start() override;

  void Init();

  // The object whose 2D collider contains (x, y) (z ignored), topmost first; null when no
  // collider is there. Callers pass the raw pointer position in screen pixels.
  static engine::GameObject* TouchChecker(engine::Vector3 position);

  // Fills lLanguage (once): WenQuanYi Micro Hei first for the Chinese, Korean and Japanese
  // columns, DejaVu Sans first for the others.
  static void LoadLanguageFonts();
  // The font of a language type (the default font when the list is not filled).
  static std::shared_ptr<engine::Font> FontFor(int languageType);

  static inline engine::Ref<GameControllerStart> Instance;
  // One font per LanguageType value, indexed by it.
  static inline std::vector<std::shared_ptr<engine::Font>> lLanguage;

  // The start-up error, when the loading failed ("" when it went well).
  static inline std::string startupError;
  static bool StartupFailed() { return !startupError.empty(); }
};
