/*
 * Operates the game's UI as a user would, by feeding pointer, text and key input to the engine and
 * stepping frames so that widgets react. A path is resolved by FindNode, turned into a screen
 * point, and checked with a raycast before anything is pressed, so a covered or off-screen object
 * gives an error instead of a tap that lands elsewhere. Tap is the shared press for press and
 * pick; scroll feeds its own drag. Objects can be destroyed during a step, so what the answer
 * needs from them is read before it or checked again after it. ui-tree only reads.
 */
#include "DriverUiCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "Driver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/WidgetGeometry.h"

using Json = Driver::Json;

namespace {

// Rounds in double, so the JSON shows 12.3 and not the long tail of a float.
double Round1(float v) {
  return std::round(double(v) * 10) / 10;
}
double Round3(float v) {
  return std::round(double(v) * 1000) / 1000;
}

Json Point(engine::Vector2 p) {
  return Json::array({Round1(p.x), Round1(p.y)});
}

// A node counts as under itself, and a null node is under nothing.
bool Under(const engine::GameObject* node, const engine::GameObject* root) {
  for (const engine::GameObject* g = node; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// The object at a path of names from a root ("Canvas/Panel/OkButton"), or, when no root path
// matches, the one whose path ends with it. Active objects win over inactive ones.
engine::GameObject* FindNode(const std::string& path) {
  if (path.empty()) throw DriverError("an object path is needed");
  engine::GameObject *exact = nullptr, *suffix = nullptr;
  // The leading slash makes the match start at a whole name: "OkButton" finds
  // "Canvas/Panel/OkButton" but not "Canvas/BigOkButton".
  const std::string tail = "/" + path;
  for (engine::GameObject* g : engine::GameObject::All(true)) {
    if (!g->alive()) continue;
    std::string p = g->path();
    if (p == path) {
      // Among equal paths the first one found stays, unless it is inactive and a later one is
      // active.
      if (!exact || (!exact->activeInHierarchy() && g->activeInHierarchy())) exact = g;
    } else if (p.size() > tail.size() &&
               p.compare(p.size() - tail.size(), tail.size(), tail) == 0) {
      if (!suffix || (!suffix->activeInHierarchy() && g->activeInHierarchy())) suffix = g;
    }
  }
  // A full path match wins even when it is inactive and an active object matches by its ending;
  // the command then fails as inactive.
  engine::GameObject* found = exact ? exact : suffix;
  if (!found) throw DriverError("no object \"" + path + "\"");
  if (!found->activeInHierarchy()) throw DriverError("\"" + found->path() + "\" is inactive");
  return found;
}

// Where a finger would press the object: the centre of its rectangle on screen, or of its
// position through the main camera.
engine::Vector2 ScreenPointOf(engine::GameObject* go) {
  // Layouts are brought up to date first, since the rectangle read below would otherwise be the
  // one from before any pending change.
  engine::Canvas::UpdateAllLayouts();
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  engine::Vector2 p;
  if (rt && engine::WidgetGeometry::CanvasOf(go)) {
    p = engine::WidgetGeometry::ScreenCenter(rt);
  } else if (const engine::Camera* cam = engine::Camera::main()) {
    p = cam->WorldToScreenPoint(go->transform()->position());
  } else {
    throw DriverError("\"" + go->path() + "\" is neither in a canvas nor seen by a camera");
  }
  float w = float(engine::Camera::screenWidth()), h = float(engine::Camera::screenHeight());
  // Written as a negated range test so that a NaN coordinate fails too. The far edges are
  // excluded: on a screen 1280 wide, x may be 0 up to just below 1280.
  if (!(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h))
    throw DriverError("\"" + go->path() + "\" is off screen, at " + Point(p).dump());
  return p;
}

// Whether the pointer at `p` lands on `go` or inside it; else why not.
bool HitsInside(engine::GameObject* go, engine::Vector2 p, std::string* why) {
  std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(p, true);
  engine::GameObject* top = nullptr;
  // The first hit whose object still exists is the topmost one; hits on objects already gone are
  // passed over.
  for (auto& h : hits)
    if ((top = h.gameObject.get())) break;
  // A child in front of its parent is a valid landing place, such as the label on a button.
  if (top && Under(top, go)) return true;
  if (why) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained operator+.
    std::string& w = *why;
    w.clear();
    if (top) {
      w.append("\"").append(go->path()).append("\" is covered by \"").append(top->path());
      w.append("\" at ").append(Point(p).dump());
    } else {
      w.append("nothing takes the pointer at ").append(Point(p).dump()).append(" over \"");
      w.append(go->path()).append("\"");
    }
  }
  return false;
}

// Where a finger lands on the object: the centre of its rectangle, or, when that is not part
// of it (a toggle whose box sits at one side), the centre of its first graphic that is.
engine::Vector2 PressPoint(engine::GameObject* go) {
  engine::Vector2 p = ScreenPointOf(go);
  std::string why;
  // The reason is kept from this first try at the centre. The tries below pass null, so the final
  // error still speaks of the object's centre and not of its last graphic.
  if (HitsInside(go, p, &why)) return p;
  for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>()) {
    if (!g->raycastTarget() || !g->rectTransform()) continue;
    engine::Vector2 q = engine::WidgetGeometry::ScreenCenter(g->rectTransform());
    if (HitsInside(go, q, nullptr)) return q;
  }
  throw DriverError(why);
}

// Press and release are fed in separate frames, so the UI handles the one before the other
// arrives. A tap therefore costs two frames, and the caller must expect the object to be gone
// afterwards.
Json Tap(engine::GameObject* go) {
  engine::EventSystem::Install();
  engine::Vector2 p = PressPoint(go);
  // The tap may destroy what it taps (a dropdown item closes its list): read it first.
  const std::string path = go->path();
  engine::Input::FeedPointerDown(p.x, p.y);
  Driver::StepFrames(1);
  engine::Input::FeedPointerUp(p.x, p.y);
  Driver::StepFrames(1);
  return Json{{"path", path}, {"at", Point(p)}};
}

engine::Selectable* SelectableOf(engine::GameObject* go) {
  return go->GetComponent<engine::Selectable>();
}

Json FieldState(engine::InputField* f) {
  return Json{{"path", f->gameObject()->path()},
              {"text", f->text()},
              {"caret", f->caretPosition()},
              {"editing", f->isFocused()}};
}

// Null unless the selected object has an input field that is focused; being selected alone is not
// enough.
engine::InputField* EditedField() {
  engine::GameObject* sel = engine::EventSystem::currentSelected();
  auto* f = sel ? sel->GetComponent<engine::InputField>() : nullptr;
  return f && f->isFocused() ? f : nullptr;
}

Json Tree(engine::GameObject* go, int depth) {
  Json node{{"name", go->name()}, {"active", go->activeSelf()}};
  // The rectangle is given only for objects inside a canvas; others have no rect key.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
      rt && engine::WidgetGeometry::CanvasOf(go)) {
    engine::Rect r = engine::UIClip::ScreenRect(rt);
    node["rect"] = Json::array({Round1(r.x), Round1(r.y), Round1(r.width), Round1(r.height)});
  }
  Json types = Json::array();
  for (engine::Component* c : go->components()) {
    // Dead components and the transform are left out, and so are types without a name.
    if (!c->alive() || c == go->transform()) continue;
    std::string t = c->typeName();
    if (!t.empty()) types.push_back(t);
  }
  if (!types.empty()) node["components"] = types;
  if (auto* t = go->GetComponent<engine::Text>()) node["text"] = t->text();
  if (auto* s = SelectableOf(go); s && !s->IsInteractable()) node["interactable"] = false;
  if (auto* t = go->GetComponent<engine::Toggle>()) node["isOn"] = t->isOn();
  if (auto* f = go->GetComponent<engine::InputField>()) node["value"] = f->text();
  // The value key has two types: a string for an input field and the option's index for a
  // dropdown.
  if (auto* d = go->GetComponent<engine::Dropdown>()) node["value"] = d->value();
  // Depth is capped to bound the recursion: a node at depth 64 is still listed, but without its
  // children.
  if (depth < 64 && !go->children().empty()) {
    Json kids = Json::array();
    for (engine::GameObject* c : go->children())
      if (c->alive()) kids.push_back(Tree(c, depth + 1));
    node["children"] = kids;
  }
  return node;
}

}  // namespace

void RegisterUiDriverCommands() {
  Driver::Register(
      "load-template",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "load-template PATH");
        // The component types are registered before the template is loaded and instantiated, so
        // that its widgets can be built.
        engine::RegisterUIComponents();
        engine::RegisterWidgetComponents();
        engine::EventSystem::Install();
        std::shared_ptr<const engine::Template> t;
        try {
          t = engine::Resources::LoadTemplate(a[0]);
        } catch (const engine::ResourceError& e) {
          // Turned into a DriverError, the kind of failure the commands here report.
          throw DriverError(e.what());
        }
        engine::GameObject* go = engine::Instantiate(t);
        if (!go) throw DriverError("template \"" + a[0] + "\" built nothing");
        Driver::StepFrames(1);
        return Json{{"path", go->path()}};
      },
      "load-template PATH (instantiate a template into the current scene)");

  Driver::Register(
      "press",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "press NODE-PATH");
        // The whole rest of the line is the path, so names with spaces work; pick and scroll take
        // the path from their first argument only.
        return Tap(FindNode(a.rest(0)));
      },
      "press NODE-PATH... (a finger's tap at the centre of the object)");

  Driver::Register(
      "type",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "type TEXT");
        engine::InputField* f = EditedField();
        if (!f) throw DriverError("no input field is being edited (press one first)");
        engine::Input::FeedText(a.rest(0));
        Driver::StepFrames(1);
        // The frame may have ended the editing. The field that is still selected is then reported,
        // and an empty object when there is none.
        if (!(f = EditedField()))
          if (auto* sel = engine::EventSystem::currentSelected())
            f = sel->GetComponent<engine::InputField>();
        return f ? FieldState(f) : Json::object();
      },
      "type TEXT... (into the input field being edited)");

  Driver::Register(
      "ui-key",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(1, "ui-key Return|Backspace|Delete|Left|Right|Home|End");
        engine::KeyCode k = engine::KeyCodeFromName(a[0]);
        if (k == engine::KeyCode::None) throw DriverError("unknown key: " + a[0]);
        // Remembered before the key is fed, because the key may end the editing and EditedField
        // would no longer find it.
        engine::InputField* before = EditedField();
        engine::Input::FeedKeyDown(k);
        Driver::StepFrames(1);
        engine::Input::FeedKeyUp(k);
        Driver::StepFrames(1);
        Json out{{"key", std::string(engine::KeyCodeName(k))}};
        // Two frames have run since the lookup, so the field is read only if it is still alive.
        if (before && before->alive()) out["field"] = FieldState(before);
        return out;
      },
      "ui-key KEY (a key press for the UI: Return, Backspace, Delete, Left, Right, Home, End)");

  Driver::Register(
      "pick",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(2, "pick NODE-PATH OPTION-TEXT");
        engine::GameObject* go = FindNode(a[0]);
        auto* d = go->GetComponent<engine::Dropdown>();
        if (!d) throw DriverError("\"" + go->path() + "\" is not a dropdown");
        const std::string option = a.rest(1);
        int index = -1;
        Json texts = Json::array();
        for (size_t i = 0; i < d->options().size(); ++i) {
          texts.push_back(d->options()[i].text);
          // The text must match exactly, and the first of several equal options wins. The loop
          // goes on after a match so that the error text can list all options.
          if (index < 0 && d->options()[i].text == option) index = int(i);
        }
        if (index < 0)
          throw DriverError("\"" + go->path() + "\" has no option \"" + option + "\"; it has " +
                            texts.dump());
        // Tapped only when closed; a list that is already open is used as it stands. The second
        // check catches a tap that opened nothing.
        if (!d->IsExpanded()) Tap(go);
        if (!d->IsExpanded()) throw DriverError("\"" + go->path() + "\" did not open its list");
        std::vector<engine::Toggle*> items = d->items();
        // The open list is indexed by option number, so it must hold at least that many items.
        if (index >= int(items.size())) throw DriverError("the open list has no item " + option);
        engine::GameObject* item = items[size_t(index)]->gameObject();
        // Bring the item into view when the list scrolls.
        engine::Vector2 p = engine::WidgetGeometry::ScreenCenter(
            static_cast<engine::RectTransform*>(item->transform()));
        if (engine::UIClip::IsClippedOut(item, p))
          if (auto* sr = d->list()->GetComponentInChildren<engine::ScrollRect>();
              sr && items.size() > 1) {
            // Position 1 is the top and 0 the bottom: with 5 items, index 1 gives 0.75 and index 4
            // gives 0. The test for more than one item keeps the divisor from being 0.
            sr->SetVerticalNormalizedPosition(1.0f - float(index) / float(items.size() - 1));
            // Stopped so that leftover speed does not carry the item away again; the frame after
            // it lets the new position take effect before the tap.
            sr->StopMovement();
            Driver::StepFrames(1);
          }
        Json tap = Tap(item);
        // The value is read back from the dropdown after the tap, while the text is just the
        // option asked for.
        return Json{{"path", go->path()},
                    {"value", d->value()},
                    {"text", option},
                    {"open", d->IsExpanded()}};
      },
      "pick NODE-PATH OPTION-TEXT... (open the dropdown and tap the option)");

  Driver::Register(
      "scroll",
      [](const DriverArgs& a) {
        a.ExpectAtLeast(2, "scroll NODE-PATH DY [FRAMES]");
        engine::GameObject* go = FindNode(a[0]);
        auto* sr = go->GetComponent<engine::ScrollRect>();
        // The path may name the scroll view itself or something inside it.
        if (!sr) sr = go->GetComponentInParent<engine::ScrollRect>();
        if (!sr) throw DriverError("\"" + go->path() + "\" is not in a scroll view");
        float dy = float(a.Number(1));
        int frames = a.size() > 2 ? a.Int(2) : 10;
        if (frames < 1 || frames > 600) throw DriverError("scroll wants 1 to 600 frames");
        engine::EventSystem::Install();
        engine::GameObject* view = sr->viewRect() ? sr->viewRect()->gameObject() : sr->gameObject();
        engine::Vector2 p = ScreenPointOf(view);
        std::string why;
        // The test is against the scroll view's object and not the viewport, so a press on any of
        // its content is accepted.
        if (!HitsInside(sr->gameObject(), p, &why)) throw DriverError(why);
        engine::Input::FeedPointerDown(p.x, p.y);
        Driver::StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
          // The drag is spread evenly: 100 pixels over 10 frames moves 10 per frame. The last step
          // has i equal to frames and lands on the full distance, where the release follows. With
          // press and release, those 10 frames cost 12.
          engine::Input::FeedPointerMove(p.x, p.y + dy * float(i) / float(frames));
          Driver::StepFrames(1);
        }
        engine::Input::FeedPointerUp(p.x, p.y + dy);
        Driver::StepFrames(1);
        Json out{{"path", sr->gameObject()->path()}};
        if (auto* c = sr->content()) out["content"] = Point(c->anchoredPosition());
        out["normalized"] = Json::array(
            {Round3(sr->horizontalNormalizedPosition()), Round3(sr->verticalNormalizedPosition())});
        // Read one frame after the release, so it shows the speed at which the content still
        // glides; a test that wants the resting place must step on.
        out["velocity"] = Point(sr->velocity());
        return out;
      },
      "scroll NODE-PATH DY [FRAMES] (drag the scroll view's viewport by DY pixels, up is +)");

  Driver::Register(
      "ui-tree",
      [](const DriverArgs& a) {
        Json roots = Json::array();
        if (a.size() > 0) {
          // A named root goes through FindNode and must be active; without one, all living objects
          // that have no parent are listed, inactive ones included.
          roots.push_back(Tree(FindNode(a.rest(0)), 0));
        } else {
          for (engine::GameObject* g : engine::GameObject::All(true))
            if (g->alive() && !g->parent()) roots.push_back(Tree(g, 0));
        }
        return Json{{"tree", roots}};
      },
      "ui-tree [ROOT...] (names, active flags, screen rects)");
}
