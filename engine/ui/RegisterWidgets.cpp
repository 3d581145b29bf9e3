// The widgets' component types, by the names templates use.
//
// Common to every selectable widget:
//   "interactable": bool, "transition": "None" | "ColorTint" | "SpriteSwap",
//   "targetGraphic": node path (its first graphic; absent: the widget's own graphic),
//   "colors": {"normalColor", "highlightedColor", "pressedColor", "disabledColor",
//              "colorMultiplier", "fadeDuration"},
//   "spriteState": {"highlightedSprite", "pressedSprite", "disabledSprite"}.
// Listeners (onClick, onValueChanged, onEndEdit) are added in code.
#include "engine/ui/RegisterWidgets.h"

#include "engine/input/TrailRenderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTint.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// As in the other registration tables, the index of a name is the enum value it stands for.
// Readers cast the index and writers look it up, so the order must follow the enums.
constexpr const char* kTransitions[] = {"None", "ColorTint", "SpriteSwap"};
constexpr const char* kToggleTransitions[] = {"None", "Fade"};
// Shared by Scrollbar and Slider, each with a Direction enum of its own. Both enums have to number
// the four directions in this order; a change to one would need a separate table.
constexpr const char* kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr const char* kMovementTypes[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr const char* kContentTypes[] = {"Standard", "IntegerNumber", "DecimalNumber"};

// Passes the table's real length along with the current value, which stays when the name is
// missing or unknown.
template <size_t N>
int Enum(const Props& p, std::string_view key, const char* const (&names)[N], int current) {
  return ReadEnumProp(p, key, names, int(N), current);
}

// Resolves a node reference to the transform of the object it names. The result is null both when
// there is no object and when the object has a plain transform; the second case is reported here
// under the key's name.
RectTransform* RectRef(const Props& p, std::string_view key) {
  GameObject* go = p.GetObject(key);
  if (!go) return nullptr;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (!rt) p.Error("\"" + std::string(key) + "\" names an object without a RectTransform");
  return rt;
}

// A reference key that is present sets the field (null clears it); an absent one keeps it.
template <typename T, typename Set>
void ReadRef(const Props& p, std::string_view key, Set set) {
  // Returning before `set` is called is what makes an absent key differ from a null one: the
  // setter does not run, so the reference already in place stays.
  if (!p.Has(key)) return;
  set(p.IsNull(key) ? nullptr : p.GetComponent<T>(key));
}

// Goes through RectRef because the target is the object's transform. A name that RectRef cannot
// resolve also reaches `set` as null, so it clears the field rather than keeping the old
// rectangle.
template <typename Set>
void ReadRectRef(const Props& p, std::string_view key, Set set) {
  if (!p.Has(key)) return;
  set(p.IsNull(key) ? nullptr : RectRef(p, key));
}

// The readers of the selectable widgets call this first and then add their own keys. It works on
// the base class, so it must stay free of anything that one widget alone has.
void ReadSelectable(Selectable& s, const Props& p) {
  s.SetInteractable(p.GetBool("interactable", s.interactable()));
  s.SetTransition(Selectable::Transition(Enum(p, "transition", kTransitions, int(s.transition()))));
  ReadRef<Graphic>(p, "targetGraphic", [&](Graphic* g) { s.SetTargetGraphic(g); });
  if (p.Has("colors")) {
    Props c = p.Child("colors");
    // Starts from a copy of the current block and overwrites what the template names. A "colors"
    // node with just "pressedColor" keeps the other three colours, the multiplier and the fade
    // time, and the finished block is applied in one call.
    Selectable::ColorBlock b = s.colors();
    b.normalColor = c.GetColor("normalColor", b.normalColor);
    b.highlightedColor = c.GetColor("highlightedColor", b.highlightedColor);
    b.pressedColor = c.GetColor("pressedColor", b.pressedColor);
    b.disabledColor = c.GetColor("disabledColor", b.disabledColor);
    b.colorMultiplier = c.GetFloat("colorMultiplier", b.colorMultiplier);
    b.fadeDuration = c.GetFloat("fadeDuration", b.fadeDuration);
    s.SetColors(b);
  }
  if (p.Has("spriteState")) {
    Props c = p.Child("spriteState");
    Selectable::SpriteState st = s.spriteState();
    // GetSprite is given no fallback, so each key is tested first; a node naming one sprite leaves
    // the other two as they were.
    if (c.Has("highlightedSprite")) st.highlightedSprite = c.GetSprite("highlightedSprite");
    if (c.Has("pressedSprite")) st.pressedSprite = c.GetSprite("pressedSprite");
    if (c.Has("disabledSprite")) st.disabledSprite = c.GetSprite("disabledSprite");
    s.SetSpriteState(st);
  }
}

// Mirrors ReadSelectable key by key. A property added to one has to be added to the other, or it
// is lost when a widget is saved and loaded.
void WriteSelectable(const Selectable& s, PropsWriter& w) {
  w.SetBool("interactable", s.interactable());
  w.SetString("transition", kTransitions[int(s.transition())]);
  w.SetComponent("targetGraphic", s.targetGraphic());
  PropsWriter c = w.Child("colors");
  const Selectable::ColorBlock& b = s.colors();
  c.SetColor("normalColor", b.normalColor);
  c.SetColor("highlightedColor", b.highlightedColor);
  c.SetColor("pressedColor", b.pressedColor);
  c.SetColor("disabledColor", b.disabledColor);
  c.SetFloat("colorMultiplier", b.colorMultiplier);
  c.SetFloat("fadeDuration", b.fadeDuration);
  const Selectable::SpriteState& st = s.spriteState();
  // The node is written when at least one sprite is set, and then with all three keys. Widgets
  // that don't swap sprites are saved without it, and the reader leaves their sprite state alone.
  if (st.highlightedSprite || st.pressedSprite || st.disabledSprite) {
    PropsWriter sw = w.Child("spriteState");
    sw.SetSprite("highlightedSprite", st.highlightedSprite);
    sw.SetSprite("pressedSprite", st.pressedSprite);
    sw.SetSprite("disabledSprite", st.disabledSprite);
  }
}

void RegisterSelectables() {
  ComponentRegistry::Register<Selectable>("Selectable", ReadSelectable, WriteSelectable);
  // A button has no stored property beyond those of a selectable, so it reuses the same two
  // functions under its own name.
  ComponentRegistry::Register<Button>("Button", ReadSelectable, WriteSelectable);

  ComponentRegistry::Register<Toggle>(
      "Toggle",
      [](Toggle& t, const Props& p) {
        // The common keys come first; the toggle's graphic and group follow, and its state comes
        // last.
        ReadSelectable(t, p);
        t.SetToggleTransition(Toggle::ToggleTransition(
            Enum(p, "toggleTransition", kToggleTransitions, int(t.toggleTransition()))));
        ReadRef<Graphic>(p, "graphic", [&](Graphic* g) { t.SetGraphic(g); });
        ReadRef<ToggleGroup>(p, "group", [&](ToggleGroup* g) { t.SetGroup(g); });
        // Applied after the graphic and the group, so that the setter already finds the references
        // the template gave. The variant without notification is used because loading a template
        // is not a change made by the user.
        t.SetIsOnWithoutNotify(p.GetBool("isOn", t.isOn()));
      },
      [](const Toggle& t, PropsWriter& w) {
        WriteSelectable(t, w);
        w.SetString("toggleTransition", kToggleTransitions[int(t.toggleTransition())]);
        w.SetComponent("graphic", t.graphic());
        w.SetComponent("group", t.group());
        w.SetBool("isOn", t.isOn());
      });

  ComponentRegistry::Register<ToggleGroup>(
      "ToggleGroup",
      [](ToggleGroup& g, const Props& p) {
        // The group doesn't list its toggles in the template: each toggle names its group under
        // "group", so membership is stored on that side alone.
        g.SetAllowSwitchOff(p.GetBool("allowSwitchOff", g.allowSwitchOff()));
      },
      [](const ToggleGroup& g, PropsWriter& w) {
        w.SetBool("allowSwitchOff", g.allowSwitchOff());
      });

  ComponentRegistry::Register<Scrollbar>(
      "Scrollbar",
      [](Scrollbar& s, const Props& p) {
        ReadSelectable(s, p);
        // Given as the path of a node, and resolved to that node's RectTransform.
        ReadRectRef(p, "handleRect", [&](RectTransform* rt) { s.SetHandleRect(rt); });
        s.SetDirection(Scrollbar::Direction(Enum(p, "direction", kDirections, int(s.direction()))));
        s.SetNumberOfSteps(p.GetInt("numberOfSteps", s.numberOfSteps()));
        s.SetSize(p.GetFloat("size", s.size()));
        // Comes after the direction, number of steps and size, so the setter works with the bar's
        // final settings. Moving it up would place the value under the settings the bar had
        // before.
        s.SetValueWithoutNotify(p.GetFloat("value", s.value()));
      },
      [](const Scrollbar& s, PropsWriter& w) {
        WriteSelectable(s, w);
        w.SetComponent("handleRect", s.handleRect());
        w.SetString("direction", kDirections[int(s.direction())]);
        w.SetInt("numberOfSteps", s.numberOfSteps());
        w.SetFloat("size", s.size());
        w.SetFloat("value", s.value());
      });

  ComponentRegistry::Register<Slider>(
      "Slider",
      [](Slider& s, const Props& p) {
        ReadSelectable(s, p);
        ReadRectRef(p, "fillRect", [&](RectTransform* rt) { s.SetFillRect(rt); });
        ReadRectRef(p, "handleRect", [&](RectTransform* rt) { s.SetHandleRect(rt); });
        s.SetDirection(Slider::Direction(Enum(p, "direction", kDirections, int(s.direction()))));
        // The limits and the whole-number switch are set before the value. Were 7 to arrive while
        // the maximum was still 1, any limit applied by the setter would come from the old range
        // and not from the template's maximum of, say, 10.
        s.SetMinValue(p.GetFloat("minValue", s.minValue()));
        s.SetMaxValue(p.GetFloat("maxValue", s.maxValue()));
        s.SetWholeNumbers(p.GetBool("wholeNumbers", s.wholeNumbers()));
        // The fallback is read at this point, after the new limits are in, so without a "value"
        // key the slider is given back the value it has under those limits.
        s.SetValueWithoutNotify(p.GetFloat("value", s.value()));
      },
      [](const Slider& s, PropsWriter& w) {
        WriteSelectable(s, w);
        w.SetComponent("fillRect", s.fillRect());
        w.SetComponent("handleRect", s.handleRect());
        w.SetString("direction", kDirections[int(s.direction())]);
        w.SetFloat("minValue", s.minValue());
        w.SetFloat("maxValue", s.maxValue());
        // Stored next to the limits because the three together decide how a loaded value is taken.
        w.SetBool("wholeNumbers", s.wholeNumbers());
        w.SetFloat("value", s.value());
      });

  ComponentRegistry::Register<InputField>(
      "InputField",
      [](InputField& f, const Props& p) {
        ReadSelectable(f, p);
        // The text component and the placeholder are ordinary components on other nodes, resolved
        // before the text below is set so that the field has them by then.
        ReadRef<Text>(p, "textComponent", [&](Text* t) { f.SetTextComponent(t); });
        ReadRef<Graphic>(p, "placeholder", [&](Graphic* g) { f.SetPlaceholder(g); });
        // Content type and character limit precede the text, so the setter sees the rules the
        // template asks for rather than the earlier ones.
        f.SetContentType(
            InputField::ContentType(Enum(p, "contentType", kContentTypes, int(f.contentType()))));
        f.SetCharacterLimit(p.GetInt("characterLimit", f.characterLimit()));
        f.SetReadOnly(p.GetBool("readOnly", f.readOnly()));
        f.SetCaretColor(p.GetColor("caretColor", f.caretColor()));
        f.SetCaretWidth(p.GetFloat("caretWidth", f.caretWidth()));
        f.SetCaretBlinkRate(p.GetFloat("caretBlinkRate", f.caretBlinkRate()));
        // Guarded by the key's presence in place of a fallback: a template without "text" does not
        // call the setter, and the field keeps what it holds.
        if (p.Has("text")) f.SetTextWithoutNotify(p.GetString("text"));
      },
      [](const InputField& f, PropsWriter& w) {
        WriteSelectable(f, w);
        w.SetComponent("textComponent", f.textComponent());
        w.SetComponent("placeholder", f.placeholder());
        w.SetString("contentType", kContentTypes[int(f.contentType())]);
        w.SetInt("characterLimit", f.characterLimit());
        w.SetBool("readOnly", f.readOnly());
        w.SetColor("caretColor", f.caretColor());
        w.SetFloat("caretWidth", f.caretWidth());
        w.SetFloat("caretBlinkRate", f.caretBlinkRate());
        // This is the field's own text. The Text component it shows it through is a separate node
        // with a "text" of its own.
        w.SetString("text", f.text());
      });

  // "options": [{"text": "...", "image": sprite path (optional)}, ...]
  ComponentRegistry::Register<Dropdown>(
      "Dropdown",
      [](Dropdown& d, const Props& p) {
        // The order matters further down: references first, then the options, and the value after
        // the list it belongs to.
        ReadSelectable(d, p);
        ReadRef<Text>(p, "captionText", [&](Text* t) { d.SetCaptionText(t); });
        ReadRef<Image>(p, "captionImage", [&](Image* i) { d.SetCaptionImage(i); });
        // The key is "template" while the accessor is called templateRect, since `template` is a
        // reserved word in C++.
        ReadRectRef(p, "template", [&](RectTransform* rt) { d.SetTemplate(rt); });
        ReadRef<Text>(p, "itemText", [&](Text* t) { d.SetItemText(t); });
        ReadRef<Image>(p, "itemImage", [&](Image* i) { d.SetItemImage(i); });
        if (p.Has("options")) {
          // The list is built afresh and replaces the current one, so options from a template are
          // not added to those already there. An empty list clears them, while an absent key keeps
          // them.
          std::vector<Dropdown::OptionData> options;
          for (const Props& item : p.Items("options")) {
            Dropdown::OptionData o;
            o.text = item.GetString("text");
            // The image is optional; an entry without one keeps the default of a new OptionData.
            if (item.Has("image")) o.image = item.GetSprite("image");
            options.push_back(std::move(o));
          }
          d.SetOptions(std::move(options));
        }
        // Set after the options so that the setter meets the new list, not the one being replaced.
        d.SetValueWithoutNotify(p.GetInt("value", d.value()));
      },
      [](const Dropdown& d, PropsWriter& w) {
        WriteSelectable(d, w);
        w.SetComponent("captionText", d.captionText());
        w.SetComponent("captionImage", d.captionImage());
        w.SetComponent("template", d.templateRect());
        w.SetComponent("itemText", d.itemText());
        w.SetComponent("itemImage", d.itemImage());
        // Entries are appended in display order, which Items returns to the reader as the same
        // list. With no options nothing is appended here, so no entry records that the list was
        // empty.
        for (const Dropdown::OptionData& o : d.options()) {
          PropsWriter item = w.AppendItem("options");
          item.SetString("text", o.text);
          // Text is written for each entry, the image just for those that have one, which matches
          // the reader's test for the key.
          if (o.image) item.SetSprite("image", o.image);
        }
        w.SetInt("value", d.value());
      });
}

}  // namespace

// Adds the selectable widgets first, then the types that aren't selectables and so don't share
// their reader and writer.
void RegisterWidgetComponents() {
  RegisterSelectables();

  ComponentRegistry::Register<ScrollRect>(
      "ScrollRect",
      [](ScrollRect& s, const Props& p) {
        // A scroll view has no colours or transition, so ReadSelectable is not involved. Content
        // and viewport are given as nodes and resolved to their RectTransforms.
        ReadRectRef(p, "content", [&](RectTransform* rt) { s.SetContent(rt); });
        ReadRectRef(p, "viewport", [&](RectTransform* rt) { s.SetViewport(rt); });
        s.SetHorizontal(p.GetBool("horizontal", s.horizontal()));
        s.SetVertical(p.GetBool("vertical", s.vertical()));
        s.SetMovementType(ScrollRect::MovementType(
            Enum(p, "movementType", kMovementTypes, int(s.movementType()))));
        s.SetElasticity(p.GetFloat("elasticity", s.elasticity()));
        s.SetInertia(p.GetBool("inertia", s.inertia()));
        s.SetDecelerationRate(p.GetFloat("decelerationRate", s.decelerationRate()));
        s.SetScrollSensitivity(p.GetFloat("scrollSensitivity", s.scrollSensitivity()));
        // The scrollbars are referred to as components, hence ReadRef instead of ReadRectRef. They
        // are attached last, when the content, the viewport and the enabled axes are already in
        // place.
        ReadRef<Scrollbar>(p, "horizontalScrollbar",
                           [&](Scrollbar* b) { s.SetHorizontalScrollbar(b); });
        ReadRef<Scrollbar>(p, "verticalScrollbar",
                           [&](Scrollbar* b) { s.SetVerticalScrollbar(b); });
      },
      [](const ScrollRect& s, PropsWriter& w) {
        w.SetComponent("content", s.content());
        w.SetComponent("viewport", s.viewport());
        w.SetBool("horizontal", s.horizontal());
        w.SetBool("vertical", s.vertical());
        w.SetString("movementType", kMovementTypes[int(s.movementType())]);
        w.SetFloat("elasticity", s.elasticity());
        w.SetBool("inertia", s.inertia());
        w.SetFloat("decelerationRate", s.decelerationRate());
        w.SetFloat("scrollSensitivity", s.scrollSensitivity());
        w.SetComponent("horizontalScrollbar", s.horizontalScrollbar());
        w.SetComponent("verticalScrollbar", s.verticalScrollbar());
      });

  // Added by the widgets to their target graphics; listed so copies and saves keep quiet.
  ComponentRegistry::Register<GraphicTint>("GraphicTint");

  // Lives outside the UI directory and is neither a graphic nor a selectable, so it reads its own
  // start and end colours and its own sorting keys without the shared helpers.
  ComponentRegistry::Register<TrailRenderer>(
      "TrailRenderer",
      [](TrailRenderer& t, const Props& p) {
        // Settings alone are read and written; the points of a trail in progress are not stored.
        t.SetEmitting(p.GetBool("emitting", t.emitting()));
        t.SetTime(p.GetFloat("time", t.time()));
        t.SetStartWidth(p.GetFloat("startWidth", t.startWidth()));
        t.SetEndWidth(p.GetFloat("endWidth", t.endWidth()));
        t.SetStartColor(p.GetColor("startColor", t.startColor()));
        t.SetEndColor(p.GetColor("endColor", t.endColor()));
        t.SetMinVertexDistance(p.GetFloat("minVertexDistance", t.minVertexDistance()));
        t.SetMaxPoints(p.GetInt("maxPoints", t.maxPoints()));
        t.SetFollowPointer(p.GetBool("followPointer", t.followPointer()));
        t.SetSortingOrder(p.GetInt("sortingOrder", t.sortingOrder()));
        t.SetSortingLayer(p.GetInt("sortingLayer", t.sortingLayer()));
      },
      [](const TrailRenderer& t, PropsWriter& w) {
        // The same keys as in the reader above, one for one; a new setting belongs in both lists.
        w.SetBool("emitting", t.emitting());
        w.SetFloat("time", t.time());
        w.SetFloat("startWidth", t.startWidth());
        w.SetFloat("endWidth", t.endWidth());
        w.SetColor("startColor", t.startColor());
        w.SetColor("endColor", t.endColor());
        w.SetFloat("minVertexDistance", t.minVertexDistance());
        w.SetInt("maxPoints", t.maxPoints());
        w.SetBool("followPointer", t.followPointer());
        w.SetInt("sortingOrder", t.sortingOrder());
        w.SetInt("sortingLayer", t.sortingLayer());
      });
}

}  // namespace engine
