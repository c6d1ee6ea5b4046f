#pragma once
// A text box. Pressing it selects it (and puts the caret at the end); while selected it
// takes key events: printable single-character keys and Space type (Shift for
// capitals), Backspace and Delete erase, Left, Right, Home and End move the caret,
// Return and Escape end the edit. InsertText types any UTF-8 text, for the
// platform's text input. The placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField final : public Selectable,
                         public ISelectHandler,
                         public IDeselectHandler,
                         public IKeyHandler {
  ENGINE_TYPE(InputField)
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text) { textComponent_ = text; }
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* graphic) { placeholder_ = graphic; }

  bool IsFocused() const { return focused_; }
  size_t CaretIndex() const { return caret_; }  // in code points
  void InsertText(std::string_view utf8);

  void OnSelect() override;
  void OnDeselect() override;
  void OnKey(const KeyEvent& key) override;

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  void Reflect(FieldVisitor& v) override;

 protected:
  void LateUpdate() override;

 private:
  void Edit(std::u32string text, size_t caret);
  std::u32string Decoded() const;

  std::string text_;
  int characterLimit_ = 0;  // code points; 0: no limit
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  glm::vec4 caretColor_{0.2f, 0.2f, 0.25f, 1.0f};
  float caretBlinkRate_ = 1.7f;  // blinks per second, real time
  bool focused_ = false;
  size_t caret_ = 0;
  double focusedSince_ = 0.0;
};

}  // namespace engine
