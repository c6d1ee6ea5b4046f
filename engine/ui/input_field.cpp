/*
 * Stores a text box's contents as UTF-8 but edits them as code points, so the caret never lands
 * inside a multi-byte character. Typing and erasing decode the text, change the copy and pass it
 * with a new caret to Edit, which applies the limit, stores the result and raises OnValueChanged.
 * OnSelect starts the focus that OnKey requires; OnDeselect ends it and raises OnEndEdit.
 * LateUpdate pushes text, caret and placeholder state to the components that show them.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

ENGINE_DEFINE_TYPE(InputField, Selectable)

namespace {

bool ShiftDown() {
  const Engine* engine = Engine::TryCurrent();
  const Input* input = engine ? engine->GetService<Input>() : nullptr;
  return input && (input->IsKeyDown("Left Shift") || input->IsKeyDown("Right Shift"));
}

double RealNow() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetTime().RealtimeSinceStartup() : 0.0;
}

}  // namespace

std::u32string InputField::Decoded() const { return DecodeUtf8(text_); }

void InputField::SetText(std::string text) {
  std::u32string decoded = DecodeUtf8(text);
  // Edit clamps npos to the length, which puts the caret at the end.
  Edit(std::move(decoded), std::u32string::npos);
}

void InputField::Edit(std::u32string text, size_t caret) {
  // The limit cuts the tail, wherever the insertion was: with a limit of 5, typing X before
  // "hello" leaves "Xhell" and the caret at 1.
  if (characterLimit_ > 0 && text.size() > static_cast<size_t>(characterLimit_)) text.resize(characterLimit_);
  caret_ = std::min(caret, text.size());
  std::string encoded = EncodeUtf8(text);
  // The caret has already moved by now; only the store and the event are skipped for unchanged
  // text.
  if (encoded == text_) return;
  text_ = std::move(encoded);
  OnValueChanged.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8) {
  std::u32string text = Decoded();
  const std::u32string typed = DecodeUtf8(utf8);
  // Reflect can replace text_ without touching caret_, and insert throws on a position past the
  // end.
  const size_t at = std::min(caret_, text.size());
  text.insert(at, typed);
  Edit(std::move(text), at + typed.size());
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = Decoded().size();
  focusedSince_ = RealNow();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event, so a listener that causes another OnDeselect does not raise
  // OnEndEdit twice.
  focused_ = false;
  OnEndEdit.Invoke(text_);
}

void InputField::OnKey(const KeyEvent& key) {
  if (!focused_ || !key.pressed || !IsInteractable()) return;
  focusedSince_ = RealNow();  // the caret stays lit while typing
  std::u32string text = Decoded();
  const size_t caret = std::min(caret_, text.size());
  const std::string& name = key.key;
  if (name == "Backspace") {
    if (caret > 0) text.erase(caret - 1, 1);
    Edit(std::move(text), caret > 0 ? caret - 1 : 0);
  } else if (name == "Delete") {
    if (caret < text.size()) text.erase(caret, 1);
    Edit(std::move(text), caret);
  } else if (name == "Left") {
    caret_ = caret > 0 ? caret - 1 : 0;
  } else if (name == "Right") {
    caret_ = std::min(caret + 1, text.size());
  } else if (name == "Home") {
    caret_ = 0;
  } else if (name == "End") {
    caret_ = text.size();
  } else if (name == "Return" || name == "Keypad Enter" || name == "Escape") {
    if (UiSystem* ui = UiSystem::Current(); ui && ui->Selected() == &GetSceneObject()) {
      ui->SetSelected(nullptr);
    } else {
      // A focused field that is not the system's selection has nothing to clear there, so it ends
      // its own edit.
      OnDeselect();
    }
  } else if (name == "Space") {
    InsertText(" ");
  } else if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) {
    // Case comes from Shift alone, whatever case the key name has; digits and punctuation pass
    // through unchanged.
    const char c = ShiftDown() ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))
                               : static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    InsertText(std::string(1, c));
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
  Text* text = textComponent_.Get();
  if (!text) return;
  text->SetText(text_);
  // The fraction of the current blink: at 1.7 blinks per second the caret shows for about 0.29 s,
  // then hides as long.
  const double lit = std::fmod((RealNow() - focusedSince_) * caretBlinkRate_, 1.0);
  text->SetCaret(focused_ && lit < 0.5 ? static_cast<int>(caret_) : -1, caretColor_);
}

void InputField::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("_text", text_);
  v.Field("_characterLimit", characterLimit_);
  v.Field("_textComponent", textComponent_);
  v.Field("_placeholder", placeholder_);
  v.Field("_caretColor", caretColor_);
  v.Field("_caretBlinkRate", caretBlinkRate_);
}

}  // namespace engine
