// The UI's component types, by the names templates use.
#include "engine/ui/RegisterUIComponents.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterWidgets.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// In these tables the index of a name is the enum's value: readers cast the index found by
// ReadEnumProp, writers index the table with the enum. Keep the order equal to the enum's, and
// extend a table along with its enum, or a writer would read past its end.
constexpr const char* kRenderModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr const char* kFillMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180",
                                        "Radial360"};
constexpr const char* kTextAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
// Row by row from the top, so "LowerLeft" is 2 and "LowerRight" is 3; going round the rectangle
// instead would swap those two.
constexpr const char* kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr const char* kAxes[] = {"Horizontal", "Vertical"};
constexpr const char* kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
constexpr const char* kFitModes[] = {"Unconstrained", "MinSize", "PreferredSize"};

// Deduces the table's length and passes the current value as the fallback, so a missing or unknown
// name leaves the property as it was.
template <size_t N>
int Enum(const Props& p, std::string_view key, const char* const (&names)[N], int current) {
  return ReadEnumProp(p, key, names, int(N), current);
}

// [left, right, top, bottom]
RectOffset ReadPadding(const Props& p, RectOffset current) {
  // Absent and null both keep the current padding; clearing it takes an explicit [0, 0, 0, 0].
  if (!p.Has("padding") || p.IsNull("padding")) return current;
  std::vector<float> v = p.GetFloats("padding");
  // All or nothing: a list of three numbers is reported and changes no side, so the four values
  // read below exist.
  if (v.size() != 4) {
    p.Error("\"padding\" must be [left, right, top, bottom]");
    return current;
  }
  return {v[0], v[1], v[2], v[3]};
}

// Writes the sides in the order ReadPadding expects, left, right, top, bottom. Changing one
// without the other would swap sides on a round trip.
void WritePadding(PropsWriter& w, RectOffset r) {
  w.SetFloats("padding", {r.left, r.right, r.top, r.bottom});
}

// The part that line groups and grids have in common; their own readers call it first and then add
// the rest.
void ReadLayoutGroupProps(LayoutGroup& g, const Props& p) {
  g.SetPadding(ReadPadding(p, g.padding()));
  g.SetChildAlignment(TextAnchor(Enum(p, "childAlignment", kTextAnchors, int(g.childAlignment()))));
}

void WriteLayoutGroupProps(const LayoutGroup& g, PropsWriter& w) {
  WritePadding(w, g.padding());
  w.SetString("childAlignment", kTextAnchors[int(g.childAlignment())]);
}

// One reader and writer for both line groups. T must derive from LayoutGroup and offer the
// spacing, expand and control accessors used below.
template <typename T>
void RegisterLine(const char* name) {
  ComponentRegistry::Register<T>(
      name,
      [](T& g, const Props& p) {
        ReadLayoutGroupProps(g, p);
        // A single number, as a line group has gaps along one axis; the grid reads the same key as
        // a pair.
        g.SetSpacing(p.GetFloat("spacing", g.spacing()));
        g.SetChildForceExpandWidth(p.GetBool("childForceExpandWidth", g.childForceExpandWidth()));
        g.SetChildForceExpandHeight(
            p.GetBool("childForceExpandHeight", g.childForceExpandHeight()));
        g.SetChildControlWidth(p.GetBool("childControlWidth", g.childControlWidth()));
        g.SetChildControlHeight(p.GetBool("childControlHeight", g.childControlHeight()));
      },
      [](const T& g, PropsWriter& w) {
        WriteLayoutGroupProps(g, w);
        w.SetFloat("spacing", g.spacing());
        w.SetBool("childForceExpandWidth", g.childForceExpandWidth());
        w.SetBool("childForceExpandHeight", g.childForceExpandHeight());
        w.SetBool("childControlWidth", g.childControlWidth());
        w.SetBool("childControlHeight", g.childControlHeight());
      });
}

// Pairs a reader with a writer for the component types that have properties. The readers pass the
// current value as the fallback, so a sparse template changes what it names, and the keys in a
// pair have to match for a saved component to load again.
void RegisterCore() {
  ComponentRegistry::RegisterTransform<RectTransform>(
      "RectTransform",
      [](RectTransform& t, const Props& p) {
        // Both anchors go in through one call, which lays the rectangle out once and avoids a step
        // with the new minimum against the old maximum.
        t.SetAnchors(p.GetVec2("anchorMin", t.anchorMin()), p.GetVec2("anchorMax", t.anchorMax()));
        t.SetPivot(p.GetVec2("pivot", t.pivot()));
        t.SetSizeDelta(p.GetVec2("sizeDelta", t.sizeDelta()));
        // Comes after the anchors, pivot and size because a local position is turned into an
        // anchored one by subtracting the anchor reference, which depends on the anchors and
        // pivot. With both keys present, "anchoredPosition" wins and "position" is not read here.
        if (p.Has("anchoredPosition")) {
          t.SetAnchoredPosition(p.GetVec2("anchoredPosition", t.anchoredPosition()));
        } else if (p.Has("position")) {
          // A template that gives only the local position: measure it against the anchors
          // just read.
          t.SetLocalPosition(p.GetVec3("position", t.localPosition()));
        }
      },
      [](const RectTransform& t, PropsWriter& w) {
        w.SetVec2("anchorMin", t.anchorMin());
        w.SetVec2("anchorMax", t.anchorMax());
        w.SetVec2("pivot", t.pivot());
        w.SetVec2("sizeDelta", t.sizeDelta());
        // The anchored position is the master value, so storing it is enough: the local position
        // is derived again from the parent's rectangle on load.
        w.SetVec2("anchoredPosition", t.anchoredPosition());
      });

  ComponentRegistry::Register<Canvas>(
      "Canvas",
      [](Canvas& c, const Props& p) {
        c.SetRenderMode(RenderMode(Enum(p, "renderMode", kRenderModes, int(c.renderMode()))));
        c.SetSortingOrder(p.GetInt("sortingOrder", c.sortingOrder()));
        c.SetSortingLayer(p.GetInt("sortingLayer", c.sortingLayer()));
        c.SetOverrideSorting(p.GetBool("overrideSorting", c.overrideSorting()));
        c.SetPlaneDistance(p.GetFloat("planeDistance", c.planeDistance()));
        c.SetReferenceResolution(p.GetVec2("referenceResolution", c.referenceResolution()));
        c.SetMatchWidthOrHeight(p.GetFloat("matchWidthOrHeight", c.matchWidthOrHeight()));
        // Read only when the key is there, since this getter takes no fallback and an absent key
        // has to keep the camera already set.
        if (p.Has("worldCamera")) c.SetWorldCamera(p.GetComponent<Camera>("worldCamera"));
      },
      [](const Canvas& c, PropsWriter& w) {
        w.SetString("renderMode", kRenderModes[int(c.renderMode())]);
        w.SetInt("sortingOrder", c.sortingOrder());
        w.SetInt("sortingLayer", c.sortingLayer());
        w.SetBool("overrideSorting", c.overrideSorting());
        w.SetFloat("planeDistance", c.planeDistance());
        w.SetVec2("referenceResolution", c.referenceResolution());
        w.SetFloat("matchWidthOrHeight", c.matchWidthOrHeight());
        // A canvas without a camera gets no key at all, and the reader then leaves its camera as
        // it is.
        if (c.worldCamera()) w.SetComponent("worldCamera", c.worldCamera());
      });

  ComponentRegistry::Register<CanvasGroup>(
      "CanvasGroup",
      [](CanvasGroup& g, const Props& p) {
        // The four properties are independent of one another here, so their order carries no
        // meaning.
        g.SetAlpha(p.GetFloat("alpha", g.alpha()));
        g.SetInteractable(p.GetBool("interactable", g.interactable()));
        g.SetBlocksRaycasts(p.GetBool("blocksRaycasts", g.blocksRaycasts()));
        g.SetIgnoreParentGroups(p.GetBool("ignoreParentGroups", g.ignoreParentGroups()));
      },
      [](const CanvasGroup& g, PropsWriter& w) {
        w.SetFloat("alpha", g.alpha());
        w.SetBool("interactable", g.interactable());
        w.SetBool("blocksRaycasts", g.blocksRaycasts());
        w.SetBool("ignoreParentGroups", g.ignoreParentGroups());
      });

  ComponentRegistry::Register<Image>(
      "Image",
      [](Image& i, const Props& p) {
        ReadGraphicProps(i, p);
        // The guard keeps the current sprite when the template doesn't mention one; GetSprite is
        // given no fallback to do that itself.
        if (p.Has("sprite")) i.SetSprite(p.GetSprite("sprite"));
        // In a template node "type" already names the component, so the image's own type is stored
        // under "imageType".
        i.SetType(Image::Type(Enum(p, "imageType", kImageTypes, int(i.type()))));
        i.SetFillMethod(
            Image::FillMethod(Enum(p, "fillMethod", kFillMethods, int(i.fillMethod()))));
        // A plain number, unlike the fill method above it: there is no name table, and no range is
        // checked at this point.
        i.SetFillOrigin(p.GetInt("fillOrigin", i.fillOrigin()));
        i.SetFillAmount(p.GetFloat("fillAmount", i.fillAmount()));
        i.SetFillClockwise(p.GetBool("fillClockwise", i.fillClockwise()));
        i.SetFillCenter(p.GetBool("fillCenter", i.fillCenter()));
        i.SetPreserveAspect(p.GetBool("preserveAspect", i.preserveAspect()));
        i.SetPixelsPerUnitMultiplier(
            p.GetFloat("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier()));
      },
      [](const Image& i, PropsWriter& w) {
        WriteGraphicProps(i, w);
        w.SetSprite("sprite", i.sprite());
        w.SetString("imageType", kImageTypes[int(i.type())]);
        w.SetString("fillMethod", kFillMethods[int(i.fillMethod())]);
        w.SetInt("fillOrigin", i.fillOrigin());
        w.SetFloat("fillAmount", i.fillAmount());
        w.SetBool("fillClockwise", i.fillClockwise());
        w.SetBool("fillCenter", i.fillCenter());
        w.SetBool("preserveAspect", i.preserveAspect());
        w.SetFloat("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier());
      });

  ComponentRegistry::Register<RawImage>(
      "RawImage",
      [](RawImage& i, const Props& p) {
        ReadGraphicProps(i, p);
        // Null is treated like an absent key, so a template cannot remove a texture this way.
        if (p.Has("texture") && !p.IsNull("texture")) {
          std::string path = p.GetString("texture");
          if (auto t = Resources::TryLoadTexture(path)) {
            // Texture and path are set together, and only after the load has succeeded. A failed
            // load therefore leaves the old pair intact, and the writer does not store a path that
            // doesn't belong to the texture shown.
            i.SetTexture(std::move(t));
            i.SetTexturePath(path);
          } else {
            p.Error("\"texture\": no picture \"" + path + "\"");
          }
        }
        if (p.Has("uvRect")) {
          std::vector<float> v = p.GetFloats("uvRect");
          // Exactly four numbers are needed before any is used. For example [0.5, 0, 0.5, 1]
          // selects the right half of the texture; a list of another length is reported and the
          // region stays.
          if (v.size() == 4)
            i.SetUVRect({v[0], v[1], v[2], v[3]});
          else
            p.Error("\"uvRect\" must be [x, y, width, height]");
        }
      },
      [](const RawImage& i, PropsWriter& w) {
        WriteGraphicProps(i, w);
        // A texture made in code has no path to refer to. Leaving the key out means that reading
        // the node back touches no texture, instead of reporting a picture that cannot be found.
        if (!i.texturePath().empty()) w.SetString("texture", i.texturePath());
        Rect r = i.uvRect();
        w.SetFloats("uvRect", {r.x, r.y, r.width, r.height});
      });

  ComponentRegistry::Register<Mask>(
      "Mask",
      [](Mask& m, const Props& p) {
        // This switch is the one property stored for a mask; its graphic is a component of its
        // own, with its own entry.
        m.SetShowMaskGraphic(p.GetBool("showMaskGraphic", m.showMaskGraphic()));
      },
      [](const Mask& m, PropsWriter& w) { w.SetBool("showMaskGraphic", m.showMaskGraphic()); });
  // No reader or writer, because the component has no properties: being present on the object is
  // its whole effect.
  ComponentRegistry::Register<RectMask2D>("RectMask2D");

  // The two line groups differ here just in type and name; their properties and defaults come from
  // the same template.
  RegisterLine<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterLine<VerticalLayoutGroup>("VerticalLayoutGroup");

  ComponentRegistry::Register<GridLayoutGroup>(
      "GridLayoutGroup",
      [](GridLayoutGroup& g, const Props& p) {
        ReadLayoutGroupProps(g, p);
        g.SetCellSize(p.GetVec2("cellSize", g.cellSize()));
        // A pair, x and y, since a grid has gaps in both directions. A single number written for a
        // line group is not interchangeable with it.
        g.SetSpacing(p.GetVec2("spacing", g.spacing()));
        g.SetStartCorner(
            GridLayoutGroup::Corner(Enum(p, "startCorner", kCorners, int(g.startCorner()))));
        g.SetStartAxis(GridLayoutGroup::Axis(Enum(p, "startAxis", kAxes, int(g.startAxis()))));
        g.SetConstraint(
            GridLayoutGroup::Constraint(Enum(p, "constraint", kConstraints, int(g.constraint()))));
        // Stored whatever the constraint is, so switching a grid to "Flexible" and saving it does
        // not lose the count.
        g.SetConstraintCount(p.GetInt("constraintCount", g.constraintCount()));
      },
      [](const GridLayoutGroup& g, PropsWriter& w) {
        WriteLayoutGroupProps(g, w);
        w.SetVec2("cellSize", g.cellSize());
        w.SetVec2("spacing", g.spacing());
        w.SetString("startCorner", kCorners[int(g.startCorner())]);
        w.SetString("startAxis", kAxes[int(g.startAxis())]);
        w.SetString("constraint", kConstraints[int(g.constraint())]);
        w.SetInt("constraintCount", g.constraintCount());
      });

  ComponentRegistry::Register<ContentSizeFitter>(
      "ContentSizeFitter",
      [](ContentSizeFitter& f, const Props& p) {
        // Each axis has its own mode, read from one shared table, so a template may fit the height
        // to the content and leave the width alone.
        f.SetHorizontalFit(ContentSizeFitter::FitMode(
            Enum(p, "horizontalFit", kFitModes, int(f.horizontalFit()))));
        f.SetVerticalFit(
            ContentSizeFitter::FitMode(Enum(p, "verticalFit", kFitModes, int(f.verticalFit()))));
      },
      [](const ContentSizeFitter& f, PropsWriter& w) {
        w.SetString("horizontalFit", kFitModes[int(f.horizontalFit())]);
        w.SetString("verticalFit", kFitModes[int(f.verticalFit())]);
      });

  ComponentRegistry::Register<LayoutElement>(
      "LayoutElement",
      [](LayoutElement& e, const Props& p) {
        // The numbers go to the setters unchanged, and the writer stores whatever the getters
        // return. A value with a special meaning to the layout thus survives a save and a load as
        // an ordinary number.
        e.SetIgnoreLayout(p.GetBool("ignoreLayout", e.ignoreLayout()));
        e.SetMinWidth(p.GetFloat("minWidth", e.minWidth()));
        e.SetMinHeight(p.GetFloat("minHeight", e.minHeight()));
        e.SetPreferredWidth(p.GetFloat("preferredWidth", e.preferredWidth()));
        e.SetPreferredHeight(p.GetFloat("preferredHeight", e.preferredHeight()));
        e.SetFlexibleWidth(p.GetFloat("flexibleWidth", e.flexibleWidth()));
        e.SetFlexibleHeight(p.GetFloat("flexibleHeight", e.flexibleHeight()));
        e.SetLayoutPriority(p.GetInt("layoutPriority", e.layoutPriority()));
      },
      [](const LayoutElement& e, PropsWriter& w) {
        w.SetBool("ignoreLayout", e.ignoreLayout());
        w.SetFloat("minWidth", e.minWidth());
        w.SetFloat("minHeight", e.minHeight());
        w.SetFloat("preferredWidth", e.preferredWidth());
        w.SetFloat("preferredHeight", e.preferredHeight());
        w.SetFloat("flexibleWidth", e.flexibleWidth());
        w.SetFloat("flexibleHeight", e.flexibleHeight());
        w.SetInt("layoutPriority", e.layoutPriority());
      });
}

}  // namespace

// Called first by the Text, Image and RawImage readers, each of which then reads its own keys. A
// property added here needs its counterpart in WriteGraphicProps and so reaches the three types at
// once.
void ReadGraphicProps(Graphic& g, const Props& p) {
  g.SetColor(p.GetColor("color", g.color()));
  g.SetRaycastTarget(p.GetBool("raycastTarget", g.raycastTarget()));
}

void WriteGraphicProps(const Graphic& g, PropsWriter& w) {
  w.SetColor("color", g.color());
  w.SetBool("raycastTarget", g.raycastTarget());
}

// Compares the text with the names one by one, exactly and with case, and returns the index of the
// first match. "Vertical" looked up in kAxes gives 1, which the caller casts to its enum. `names`
// must hold at least `count` entries.
int ReadEnumProp(const Props& p, std::string_view key, const char* const* names, int count,
                 int fallback) {
  // Tested before GetString so that an absent or null key takes the fallback without an error from
  // here.
  if (!p.Has(key) || p.IsNull(key)) return fallback;
  std::string name = p.GetString(key);
  for (int i = 0; i < count; ++i)
    if (name == names[i]) return i;
  std::string accepted;
  // Builds the list for the error message with a comma before each name but the first; for kAxes
  // it reads "Horizontal", "Vertical".
  for (int i = 0; i < count; ++i) accepted += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
  // An empty name takes the fallback without adding this message.
  if (!name.empty()) p.Error("\"" + std::string(key) + "\" must be one of " + accepted);
  return fallback;
}

// The three groups don't depend on each other's registration. The text and widget readers do call
// ReadGraphicProps and ReadEnumProp, but those are plain functions, so the order is free.
void RegisterUIComponents() {
  RegisterCore();
  RegisterTextComponents();
  RegisterWidgetComponents();
}

}  // namespace engine
