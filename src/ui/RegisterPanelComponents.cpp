/*
 * Fills the template registry: first the two framework components, then the meta components, then
 * the generated panels if their header was found at build time.
 */
#include "ui/RegisterPanelComponents.h"

#include <string>

#include "engine/res/ComponentRegistry.h"
#include "meta/RegisterMetaComponents.h"
#include "ui/BasePanel.h"
#include "ui/BtnAnimationBase.h"

// Written at build time from assets/Prefabs/UI/*Panel.json by cmake/Bindings.cmake.
#if __has_include("GeneratedPanels.h")
#include "GeneratedPanels.h"
// Guards the call below as well, so a build without the generated header still compiles.
#define FRUVELLE_HAS_GENERATED_PANELS 1
#endif

void RegisterPanelComponents() {
  engine::ComponentRegistry::RegisterType<BasePanel>("BasePanel");
  engine::ComponentRegistry::Register<BtnAnimationBase>(
      "BtnAnimationBase", [](BtnAnimationBase& b, const engine::Props& p) {
        // Without the property the component keeps the type it already has.
        if (!p.Has("btnType")) return;
        std::string kind = p.GetString("btnType", "NONE");
        // "STATIC" and "1" both select STATIC; other texts, such as "2", fall back to NONE.
        b.SetType(kind == "STATIC" || kind == "1" ? BtnType::STATIC : BtnType::NONE);
      });
  RegisterMetaComponents();
#ifdef FRUVELLE_HAS_GENERATED_PANELS
  RegisterGeneratedPanels();
#endif
}
