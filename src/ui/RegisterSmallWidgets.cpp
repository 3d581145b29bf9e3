/*
 * Gives each widget that has properties a reader, which fills its fields from template values, and
 * a writer, which puts them back under the same keys.
 */
#include "ui/RegisterSmallWidgets.h"

#include "engine/res/ComponentRegistry.h"
#include "ui/DelayDisablePopup.h"
#include "ui/SetDelay.h"
#include "ui/ShortMessage.h"

void RegisterSmallWidgets() {
  using engine::ComponentRegistry;
  using engine::Props;
  using engine::PropsWriter;
  ComponentRegistry::Register<ShortMessage>(
      "ShortMessage",
      [](ShortMessage& m, const Props& p) {
        // A missing key leaves the reference as it was, so ShortMessage itself has to cope with an
        // empty one.
        if (p.Has("SM")) m.SM = p.GetObject("SM");
        if (p.Has("SMText")) m.SMText = p.GetComponent<engine::Text>("SMText");
      },
      [](const ShortMessage& m, PropsWriter& w) {
        // Empty references are not written, which matches the reader's check for a missing key.
        if (m.SM) w.SetObject("SM", m.SM.get());
        if (m.SMText) w.SetComponent("SMText", m.SMText.get());
      });
  ComponentRegistry::Register<DelayDisablePopup>("DelayDisablePopup");
  ComponentRegistry::Register<SetDelay>(
      "SetDelay",
      [](SetDelay& s, const Props& p) {
        // The current value is the fallback, so a template without the key keeps the field's 0.
        s.ShowTime = p.GetFloat("ShowTime", s.ShowTime);
        if (p.Has("obj")) s.obj = p.GetObject("obj");
      },
      [](const SetDelay& s, PropsWriter& w) {
        w.SetFloat("ShowTime", s.ShowTime);
        if (s.obj) w.SetObject("obj", s.obj.get());
      });
}
