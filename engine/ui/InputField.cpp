/*
 * Edits one line of text, kept as code points in chars_ with a UTF-8 copy in text_. Typed and
 * assigned text passes through Filter, and edits then go through Change, which updates both
 * copies, the caret index, the label and the listeners. Focus follows the EventSystem selection
 * and decides whether a caret object exists under the label. While focused, Update blinks that
 * caret and LateUpdate moves it to the place CaretPlace computes from a fresh layout of the
 * characters.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// Lays out `chars` as the label would draw them; false when there is no label or font.
bool Layout(const Text* t, const std::u32string& chars, TextLayout* out, float* scale) {
  if (!t || !t->font()) return false;
  *scale = t->pixelsPerUnit();
  // A size cached by the label takes precedence over its nominal font size, so the caret is
  // measured against that size.
  int size = t->cachedFontSize() > 0 ? t->cachedFontSize() : t->fontSize();
  TextLayoutSettings s;
  s.font = t->font().get();
  s.pixelSize = std::max(1, int(std::lround(float(size) * *scale)));
  s.lineSpacing = t->lineSpacing();
  // A single line: the caret follows the characters, not a wrapped block.
  s.wrap = false;
  // An empty label still has a line to put the caret on.
  std::u32string shown = chars.empty() ? std::u32string(U" ") : chars;
  out->Build(TextLayout::Characters(shown, false, t->fontStyle()), s);
  return true;
}

}  // namespace

// ---- text ------------------------------------------------------------------------------------

bool InputField::Accepts(char32_t c, size_t at, const std::u32string& into) const {
  // Applies to every content type, so line breaks and tabs are dropped even from standard text.
  if (c < 0x20 || c == 0x7F) return false;  // control characters
  switch (contentType_) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
      bool leadingMinus = !into.empty() && into[0] == U'-';
      // Nothing may go in front of a leading minus: with "-5" a digit is refused at index 0 and
      // accepted from index 1.
      if (IsDigit(c)) return !(at == 0 && leadingMinus);
      if (c == U'-') return at == 0 && !leadingMinus;
      if (contentType_ == ContentType::DecimalNumber && (c == U'.' || c == U',')) {
        if (at == 0 && leadingMinus) return false;
        // Point and comma count as the same separator, so "1.5" takes no further one of either
        // kind.
        return into.find(U'.') == std::u32string::npos && into.find(U',') == std::u32string::npos;
      }
      return false;
    }
  }
  return false;
}

// The characters of `in` that may go in at `at` of `into`, in order, within the limit.
std::u32string InputField::Filter(std::u32string_view in, size_t at,
                                  const std::u32string& into) const {
  // Each character is judged against the text including those already taken. Pasting "1.2.3" into
  // an empty decimal field therefore yields "1.23": the second point is skipped and the 3 still
  // goes in.
  std::u32string work = into;
  std::u32string taken;
  for (char32_t c : in) {
    // The limit counts code points of the combined text, and 0 means unlimited. Once it is reached
    // nothing more can fit, hence break, whereas a refused character is merely passed over.
    if (characterLimit_ > 0 && work.size() >= size_t(characterLimit_)) break;
    if (!Accepts(c, at, work)) continue;
    work.insert(work.begin() + long(at), c);
    taken.push_back(c);
    ++at;
  }
  return taken;
}

void InputField::SetText(std::string text) {
  std::u32string in = Utf8::Decode(text);
  // The new text is checked as if typed into an empty field. The caret keeps its index, which
  // Change clamps to the new length.
  Change(Filter(in, 0, {}), caret_, true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  std::u32string in = Utf8::Decode(text);
  Change(Filter(in, 0, {}), caret_, false);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Lowering the limit cuts existing text from the end and notifies listeners, as an edit would.
  if (characterLimit_ > 0 && chars_.size() > size_t(characterLimit_))
    Change(chars_.substr(0, size_t(characterLimit_)), caret_, true);
}

void InputField::Change(std::u32string next, int caret, bool notify) {
  // Must be compared before the move below empties next.
  bool changed = next != chars_;
  chars_ = std::move(next);
  text_ = Utf8::Encode(chars_);
  caret_ = std::clamp(caret, 0, int(chars_.size()));
  ResetBlink();
  UpdateLabel();
  // Invoked last, so that listeners find the text, caret and label already updated. Setting an
  // equal text refreshes the label but raises no event.
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int pos) {
  caret_ = std::clamp(pos, 0, int(chars_.size()));
  ResetBlink();
}

// ---- parts -----------------------------------------------------------------------------------

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  // Keeps markup typed by the user visible as plain characters, in step with the caret, which
  // counts every character.
  if (t) t->SetSupportRichText(false);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  // The placeholder depends on the text alone, so it stays visible in a focused field until
  // something is entered.
  if (Graphic* p = placeholder_.get()) p->SetEnabled(chars_.empty());
}

GameObject* InputField::caretObject() const {
  return caretObject_.get();
}

bool InputField::caretVisible() const {
  if (!focused_ || !caretObject_.get() || !caretObject_->activeInHierarchy()) return false;
  Image* img = caretImage_.get();
  return img && img->enabled();
}

void InputField::ResetBlink() {
  // Unscaled time keeps the caret blinking while the game's time scale is zero.
  blinkStart_ = Time::unscaledTime();
}

// ---- focus -----------------------------------------------------------------------------------

void InputField::ActivateInputField() {
  if (!IsActiveAndInteractable() || !textComponent_.get()) return;
  if (EventSystem::currentSelected() != gameObject()) {
    if (EventSystem::alreadySelecting()) return;
    // The nested call finds the field already selected and completes the focusing, so this outer
    // call then stops at the focused_ test.
    EventSystem::SetSelected(gameObject());  // OnSelect comes back here
    // The selection may have ended up elsewhere, and then the field must not take focus.
    if (EventSystem::currentSelected() != gameObject()) return;
  }
  if (focused_) return;
  focused_ = true;
  caret_ = int(chars_.size());
  ResetBlink();
  ShowCaret();
}

void InputField::DeactivateInputField() {
  // ending_ stays set while the onEndEdit listeners run, so a listener that causes another
  // deactivation does not raise the event again.
  if (!focused_ || ending_) return;
  ending_ = true;
  focused_ = false;
  HideCaret();
  onEndEdit.Invoke(text_);
  ending_ = false;
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& e) {
  if (!IsActiveAndInteractable()) return;
  // Recorded before activation: the click that gives focus leaves the caret at the end, and only
  // later clicks move it to the pointer.
  bool hadFocus = focused_;
  Selectable::OnPointerDown(e);
  ActivateInputField();
  if (hadFocus && focused_) SetCaretPosition(IndexAt(e.position));
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  // A disabled field gives up the selection, unless a selection change is already in progress.
  if (EventSystem::currentSelected() == gameObject() && !EventSystem::alreadySelecting())
    EventSystem::SetSelected(nullptr);
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  // The caret is a child of the label, not of this object, so it has to be removed explicitly.
  HideCaret();
}

// ---- typing ----------------------------------------------------------------------------------

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly_) return;
  std::u32string in = Utf8::Decode(utf8);
  // Filtered at the caret against the current text, so typing "c" at index 2 of "abd" gives "abcd"
  // with the caret at 3.
  std::u32string taken = Filter(in, size_t(caret_), chars_);
  if (taken.empty()) return;
  std::u32string next = chars_;
  next.insert(size_t(caret_), taken);
  Change(std::move(next), caret_ + int(taken.size()), true);
}

void InputField::OnKey(int keyCode) {
  if (!focused_) return;
  switch (KeyCode(keyCode)) {
    case KeyCode::Backspace:
      if (!readOnly_ && caret_ > 0) {
        std::u32string next = chars_;
        // Removes one code point, not one byte. Deletions bypass Filter, so the remaining text is
        // not checked again.
        next.erase(size_t(caret_ - 1), 1);
        Change(std::move(next), caret_ - 1, true);
      }
      break;
    case KeyCode::Delete:
      if (!readOnly_ && caret_ < int(chars_.size())) {
        std::u32string next = chars_;
        next.erase(size_t(caret_), 1);
        Change(std::move(next), caret_, true);
      }
      break;
    case KeyCode::Left:
      SetCaretPosition(caret_ - 1);
      break;
    case KeyCode::Right:
      SetCaretPosition(caret_ + 1);
      break;
    case KeyCode::Home:
      SetCaretPosition(0);
      break;
    case KeyCode::End:
      SetCaretPosition(int(chars_.size()));
      break;
    // Ends the edit but leaves the selection alone, so a later activation can skip the selecting
    // step.
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

// ---- caret -----------------------------------------------------------------------------------

void InputField::ShowCaret() {
  Text* t = textComponent_.get();
  if (!t || caretObject_.get()) return;
  GameObject* go = GameObject::CreateWith<RectTransform>("Caret", t->transform());
  go->SetLayer(t->gameObject()->layer());
  auto* rt = static_cast<RectTransform*>(go->transform());
  // Anchoring to the label's bottom-left corner lets LayoutCaret give positions as offsets from
  // that corner.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  auto* img = go->AddComponent<Image>();
  // Clicks must reach what lies under the caret instead of the caret.
  img->SetRaycastTarget(false);
  img->SetColor(caretColor_);
  // Keeps a layout group on the label from treating the caret as one of its children.
  go->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  caretObject_ = go;
  caretImage_ = img;
  LayoutCaret();
}

void InputField::HideCaret() {
  if (GameObject* go = caretObject_.get()) {
    // Deactivated first, so it disappears at once whenever the destruction takes effect.
    go->SetActive(false);
    Destroy(go);
  }
  caretObject_ = nullptr;
  caretImage_ = nullptr;
}

// Gives the caret's x and vertical extent in the label's local units for the gap before character
// `index`. The layout is in scaled pixels, so the rectangle is multiplied by the scale on the way
// in and the results are divided by it on the way out.
bool InputField::CaretPlace(int index, float* x, float* top, float* bottom) const {
  const Text* t = textComponent_.get();
  TextLayout layout;
  float scale = 1;
  if (!Layout(t, chars_, &layout, &scale) || layout.lineCount() == 0) return false;
  const RectTransform* rt = t->rectTransform();
  if (!rt) return false;
  Rect r = rt->rect();
  const float width = r.width * scale, height = r.height * scale;
  const auto& glyphs = layout.glyphs();
  const auto& lines = layout.lines();
  float penX = 0;
  size_t line = 0;
  bool found = false;
  for (const LaidGlyph& g : glyphs) {
    if (chars_.empty()) break;
    if (int(g.source) == index) {
      penX = g.x;
      line = size_t(g.line);
      found = true;
      break;
    }
  }
  if (!found && !chars_.empty() && !glyphs.empty()) {
    // At the end: after the last character.
    const LaidGlyph& last = glyphs.back();
    penX = last.x + (last.glyph ? float(last.glyph->advance) : 0.0f);
    line = size_t(last.line);
  }
  if (line >= lines.size()) line = lines.size() - 1;
  const float ax = TextAnchorX(t->alignment()), ay = TextAnchorYFromTop(t->alignment());
  // Offsets from the top and left of the rectangle, rounded to whole pixels. A line of 100 centred
  // in a width of 200 starts at 50.
  const float blockTop = std::round((height - layout.height()) * ay);
  const float x0 = std::round((width - lines[line].width) * ax);
  const float lineTop = blockTop + float(line) * layout.lineStep();
  *x = r.x + (x0 + penX) / scale;
  *top = r.yMax() - lineTop / scale;
  *bottom = r.yMax() - (lineTop + float(layout.fontHeight())) / scale;
  return true;
}

// Tries every gap, including the one after the last character, and takes the nearest by x alone.
// With gaps at 0, 10 and 20, a click at 14 gives index 1; on a tie the earlier gap wins. If the
// position cannot be worked out the caret stays where it is.
int InputField::IndexAt(Vector2 screen) const {
  const Text* t = textComponent_.get();
  Vector2 local;
  if (!t || !WidgetGeometry::ScreenToLocal(t->rectTransform(), screen, &local)) return caret_;
  int best = caret_;
  float bestDistance = 1e30f;
  for (int i = 0; i <= int(chars_.size()); ++i) {
    float x, top, bottom;
    if (!CaretPlace(i, &x, &top, &bottom)) return caret_;
    float d = std::fabs(x - local.x);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void InputField::LayoutCaret() {
  GameObject* go = caretObject_.get();
  Text* t = textComponent_.get();
  if (!go || !t) return;
  float x, top, bottom;
  if (!CaretPlace(caret_, &x, &top, &bottom)) return;
  auto* rt = static_cast<RectTransform*>(go->transform());
  Rect r = t->rectTransform()->rect();
  Vector2 size{caretWidth_, std::max(1.0f, top - bottom)};
  // Measured from the bottom-left corner to the caret's middle, matching the anchors and pivot set
  // in ShowCaret. With r.x at -80 and x at -30 the offset is 50.
  Vector2 pos{x - r.x, (top + bottom) / 2 - r.y};
  // This runs every frame while focused, so values are written only when they differ.
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->anchoredPosition() != pos) rt->SetAnchoredPosition(pos);
  if (Image* img = caretImage_.get(); img && img->color() != caretColor_)
    img->SetColor(caretColor_);
}

void InputField::Update() {
  Selectable::Update();
  // Catches a field that stopped being interactable while it was being edited.
  if (focused_ && !IsActiveAndInteractable()) DeactivateInputField();
  Image* img = caretImage_.get();
  if (!focused_ || !img) return;
  bool on = true;
  if (caretBlinkRate_ > 0) {
    float period = 1.0f / caretBlinkRate_;
    // The rate is in full cycles per second: at 2 the period is 0.5 and the caret shows for the
    // first 0.25 seconds. ResetBlink restarts the cycle, so the caret is visible right after an
    // edit or move. A rate of zero or less keeps it on.
    float phase = std::fmod(Time::unscaledTime() - blinkStart_, period);
    on = phase < period * 0.5f;
  }
  if (img->enabled() != on) img->SetEnabled(on);
}

void InputField::LateUpdate() {
  if (focused_) LayoutCaret();
}

}  // namespace engine
