#pragma once
// A label: UTF-8 text in a named font (see font_library.h), sized in canvas pixels
// per em, aligned in the rectangle by a TextAnchor. Wrapping breaks lines at the
// rectangle's width; vertical Truncate drops whole lines that do not fit. Best fit
// picks the largest whole size between minSize and maxSize at which the text fits.
// Glyphs rasterise at the size they cover in window pixels, so scaled canvases stay sharp.
#include <memory>
#include <span>
#include <string>

#include "engine/assets/field_type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
inline constexpr EnumName kHorizontalWrapModeNames[] = {{"Wrap", 0}, {"Overflow", 1}};
constexpr std::span<const EnumName> EnumNames(HorizontalWrapMode) { return kHorizontalWrapModeNames; }

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
inline constexpr EnumName kVerticalWrapModeNames[] = {{"Truncate", 0}, {"Overflow", 1}};
constexpr std::span<const EnumName> EnumNames(VerticalWrapMode) { return kVerticalWrapModeNames; }

class Text final : public Graphic, public ILayoutElement {
  ENGINE_TYPE(Text)
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& FontName() const { return fontName_; }
  void SetFont(std::string name) { fontName_ = std::move(name); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool value) { bestFit_ = value; }
  void SetBestFitRange(float minSize, float maxSize) { minSize_ = minSize, maxSize_ = maxSize; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

  const FontFamily& Family();
  // Set into the current rectangle (aligned, fitted, truncated), canvas pixels.
  const TextBlock& Layout();
  // The size used after best fit.
  float ResolvedFontSize() { return Layout().fontSize; }
  // Unwrapped width and the height at the rectangle's width, at fontSize.
  glm::vec2 PreferredSize();

  // A caret before the code point at `index` (-1: none), drawn with the text.
  void SetCaret(int index, glm::vec4 colour) { caretIndex_ = index, caretColour_ = colour; }
  // Where a caret before code point `index` stands: x and the line's top and bottom, canvas pixels.
  glm::vec3 CaretPosition(size_t index);

  void Paint(const UiPaint& paint) override;
  LayoutRequest RequestLayout(int axis, const RectTransform& rect) override;

  void Reflect(FieldVisitor& v) override;

 private:
  struct Key {
    std::string text, font;
    float size = 0, minSize = 0, maxSize = 0, lineSpacing = 0;
    glm::vec2 rectMin{0.0f}, rectSize{0.0f};
    int alignment = 0, horizontal = 0, vertical = 0;
    bool bestFit = false;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey();
  TextBlock Fit(const std::u32string& text, const UiRect& rect);
  TextLayoutSettings SettingsFor(float size, const UiRect& rect) const;

  std::string text_;
  std::string fontName_ = "Bold";
  float fontSize_ = 36.0f;  // canvas pixels per em
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
  bool bestFit_ = false;
  float minSize_ = 10.0f;
  float maxSize_ = 60.0f;
  float lineSpacing_ = 1.0f;

  std::shared_ptr<const FontFamily> family_;
  std::string familyName_;
  Key cachedKey_;
  bool cached_ = false;
  TextBlock block_;
  std::u32string decoded_;
  std::string decodedFrom_;
  struct PreferredCache {
    Key key;
    glm::vec2 size{0.0f};
    bool valid = false;
  } preferred_;
  int caretIndex_ = -1;
  glm::vec4 caretColour_{1.0f};
};

}  // namespace engine
