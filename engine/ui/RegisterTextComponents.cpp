// Text and its mesh effects, by the names templates use:
//
//   {"type": "Text", "text": "Play", "font": "Fonts/DejaVuSans", "fontSize": 40,
//    "fontStyle": "Normal" | "Bold" | "Italic" | "BoldAndItalic", "color": "#FFFFFF",
//    "alignment": "UpperLeft" … "LowerRight", "lineSpacing": 1,
//    "horizontalOverflow": "Wrap" | "Overflow", "verticalOverflow": "Truncate" | "Overflow",
//    "bestFit": false, "minSize": 10, "maxSize": 40, "richText": true, "raycastTarget": true}
//   {"type": "Outline", "effectColor": "#000000", "effectDistance": [1, -1],
//    "useGraphicAlpha": true}                                  (same for "Shadow")
//
// "resizeTextForBestFit", "resizeTextMinSize", "resizeTextMaxSize" and "supportRichText" are
// read as other names of "bestFit", "minSize", "maxSize" and "richText".
#include "engine/res/ComponentRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The position of a name is its enum value: ReadText casts the index to TextAnchor and WriteText
// indexes the table with the enum. Reordering either side alone would change the meaning of
// existing templates. The three tables below follow the same rule.
constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr const char* kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr const char* kHorizontal[] = {"Wrap", "Overflow"};
constexpr const char* kVertical[] = {"Truncate", "Overflow"};

// N is deduced from the table, so the count handed to ReadEnumProp follows the table when a name
// is added.
template <size_t N>
int Enum(const Props& p, std::string_view key, const char* const (&names)[N], int current) {
  return ReadEnumProp(p, key, names, int(N), current);
}

// The first of two names the node has.
std::string_view KeyOf(const Props& p, std::string_view key, std::string_view other) {
  // `key` wins when both names are present, and also when neither is, so that the getter then
  // falls back in the usual way. `other` is chosen just when it stands alone.
  return p.Has(key) || !p.Has(other) ? key : other;
}

// The component's current values serve as fallbacks, so a template needs to name just the
// properties it changes.
void ReadText(Text& t, const Props& p) {
  ReadGraphicProps(t, p);
  // A null text counts as absent and keeps the current string, while a null font below is passed
  // on to SetFont.
  if (p.Has("text") && !p.IsNull("text")) t.SetText(p.GetString("text"));
  if (p.Has("font")) {
    if (p.IsNull("font")) {
      t.SetFont(nullptr);
    } else {
      std::string path = p.GetString("font");
      // A font that cannot be loaded leaves the current one in place. The error is reported for a
      // path that was given; an empty path passes quietly.
      if (auto font = Font::TryLoad(path))
        t.SetFont(std::move(font));
      else if (!path.empty())
        p.Error("\"font\": no font \"" + path + "\"");
    }
  }
  t.SetFontSize(p.GetInt("fontSize", t.fontSize()));
  t.SetFontStyle(FontStyle(Enum(p, "fontStyle", kStyles, int(t.fontStyle()))));
  t.SetAlignment(TextAnchor(Enum(p, "alignment", kAnchors, int(t.alignment()))));
  t.SetLineSpacing(p.GetFloat("lineSpacing", t.lineSpacing()));
  t.SetHorizontalOverflow(
      HorizontalWrapMode(Enum(p, "horizontalOverflow", kHorizontal, int(t.horizontalOverflow()))));
  t.SetVerticalOverflow(
      VerticalWrapMode(Enum(p, "verticalOverflow", kVertical, int(t.verticalOverflow()))));
  t.SetResizeTextForBestFit(
      p.GetBool(KeyOf(p, "bestFit", "resizeTextForBestFit"), t.resizeTextForBestFit()));
  // The two sizes are handed over as read; nothing here compares the minimum with the maximum.
  t.SetResizeTextMinSize(p.GetInt(KeyOf(p, "minSize", "resizeTextMinSize"), t.resizeTextMinSize()));
  t.SetResizeTextMaxSize(p.GetInt(KeyOf(p, "maxSize", "resizeTextMaxSize"), t.resizeTextMaxSize()));
  t.SetSupportRichText(p.GetBool(KeyOf(p, "richText", "supportRichText"), t.supportRichText()));
}

// Uses the primary key names, so a template read with "resizeTextForBestFit" is written back with
// "bestFit". A new property has to be added both here and in ReadText to survive a save and a
// load.
void WriteText(const Text& t, PropsWriter& w) {
  WriteGraphicProps(t, w);
  w.SetString("text", t.text());
  w.SetString("font", t.font()->resourcePath());
  w.SetInt("fontSize", t.fontSize());
  w.SetString("fontStyle", kStyles[int(t.fontStyle())]);
  w.SetString("alignment", kAnchors[int(t.alignment())]);
  w.SetFloat("lineSpacing", t.lineSpacing());
  w.SetString("horizontalOverflow", kHorizontal[int(t.horizontalOverflow())]);
  w.SetString("verticalOverflow", kVertical[int(t.verticalOverflow())]);
  w.SetBool("bestFit", t.resizeTextForBestFit());
  w.SetInt("minSize", t.resizeTextMinSize());
  w.SetInt("maxSize", t.resizeTextMaxSize());
  w.SetBool("richText", t.supportRichText());
}

// Takes the base Shadow, which lets the same pair of functions serve Outline as well. A property
// of Outline alone would need a reader and a writer of its own.
void ReadShadow(Shadow& s, const Props& p) {
  s.SetEffectColor(p.GetColor("effectColor", s.effectColor()));
  s.SetEffectDistance(p.GetVec2("effectDistance", s.effectDistance()));
  s.SetUseGraphicAlpha(p.GetBool("useGraphicAlpha", s.useGraphicAlpha()));
}

void WriteShadow(const Shadow& s, PropsWriter& w) {
  w.SetColor("effectColor", s.effectColor());
  w.SetVec2("effectDistance", s.effectDistance());
  w.SetBool("useGraphicAlpha", s.useGraphicAlpha());
}

}  // namespace

// The quoted names are what templates store in "type", so renaming one would break the templates
// that use it.
void RegisterTextComponents() {
  ComponentRegistry::Register<Text>("Text", ReadText, WriteText);
  ComponentRegistry::Register<Shadow>("Shadow", ReadShadow, WriteShadow);
  ComponentRegistry::Register<Outline>("Outline", ReadShadow, WriteShadow);
}

}  // namespace engine
