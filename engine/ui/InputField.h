#pragma once
// A single-line text field. A press selects it and starts editing (the caret shows, blinking,
// as a thin Image child of the label); typed text (Input's text of the frame, through the
// event system) goes in at the caret; Backspace and Delete remove a character before or after
// the caret; Left, Right, Home and End move the caret; Return (or the keypad's Enter) ends the
// editing, and so does a press anywhere else (the field is deselected). Ending runs onEndEdit
// with the text; every change of the text runs onValueChanged.
//
// The text goes to `textComponent` (a Text; its rich text is switched off so typed tags show
// as typed); `placeholder` shows while the text is empty. `characterLimit` (0: none) counts
// characters (code points). IntegerNumber takes digits and one leading '-', DecimalNumber
// also one '.'; characters that do not fit are dropped, from typed and from set text alike.
// Caret positions count characters. Timings run on unscaled time.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Graphic;
class Image;
class Text;

class InputField : public Selectable, public ITextInputHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

  const char* typeName() const override { return "InputField"; }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  Color caretColor() const { return caretColor_; }
  void SetCaretColor(Color c) { caretColor_ = c; }
  float caretWidth() const { return caretWidth_; }
  void SetCaretWidth(float w) { caretWidth_ = w < 0.5f ? 0.5f : w; }
  // Blinks a second (0: the caret does not blink).
  float caretBlinkRate() const { return caretBlinkRate_; }
  void SetCaretBlinkRate(float r) { caretBlinkRate_ = r < 0 ? 0 : r; }

  int caretPosition() const { return caret_; }
  void SetCaretPosition(int pos);
  bool isFocused() const { return focused_; }
  // The caret's object while editing (null otherwise) and whether it shows this frame.
  GameObject* caretObject() const;
  bool caretVisible() const;

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  // Starts editing (the field becomes the selected object when it is not).
  void ActivateInputField();
  // Ends editing: runs onEndEdit when it was editing.
  void DeactivateInputField();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(int keyCode) override;

  static constexpr float kDefaultBlinkRate = 0.85f;

 private:
  void Change(std::u32string next, int caret, bool notify);
  std::u32string Filter(std::u32string_view in, size_t at, const std::u32string& into) const;
  bool Accepts(char32_t c, size_t at, const std::u32string& into) const;
  void UpdateLabel();
  void ShowCaret();
  void HideCaret();
  void LayoutCaret();
  // The caret's place in the label's local space for a character index: x and the line's
  // top and bottom.
  bool CaretPlace(int index, float* x, float* top, float* bottom) const;
  int IndexAt(Vector2 screen) const;
  void ResetBlink();

  std::u32string chars_;
  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Color caretColor_ = Color::FromBytes(50, 50, 50);
  float caretWidth_ = 2;
  float caretBlinkRate_ = kDefaultBlinkRate;

  int caret_ = 0;
  bool focused_ = false;
  bool ending_ = false;
  float blinkStart_ = 0;
  Ref<GameObject> caretObject_;
  Ref<Image> caretImage_;
};

}  // namespace engine
