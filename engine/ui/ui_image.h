#pragma once
// A sprite (or plain colour) in the rectangle: simple, 9-sliced, or filled. Named
// UiImage because engine::Image is the renderer's block of read-back pixels.
//  - Sliced: the sprite's borders (texels, times borderScale, in canvas pixels)
//    keep their size and the middle stretches; borders shrink evenly when the
//    rectangle is smaller than they are.
//  - Filled: the amount (0..1) shows from the origin edge (horizontal, vertical)
//    or sweeps around the centre from the origin side (radial, clockwise on
//    screen unless told otherwise).
#include <memory>
#include <span>
#include <string>

#include "engine/assets/field_type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
inline constexpr EnumName kImageTypeNames[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 3}};
constexpr std::span<const EnumName> EnumNames(ImageType) { return kImageTypeNames; }

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
inline constexpr EnumName kFillMethodNames[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}};
constexpr std::span<const EnumName> EnumNames(FillMethod) { return kFillMethodNames; }

// Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };
inline constexpr EnumName kFillOriginNames[] = {{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3}};
constexpr std::span<const EnumName> EnumNames(FillOrigin) { return kFillOriginNames; }

class UiImage final : public Graphic, public ILayoutElement {
  ENGINE_TYPE(UiImage)
 public:
  // The white sprite when none is set.
  const std::shared_ptr<const Sprite>& GetSprite();
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  // By resource path or built-in name (see sprite.h).
  void SetSprite(std::string_view path);
  const std::string& SpritePath() const { return spritePath_; }

  ImageType GetType() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  float BorderScale() const { return borderScale_; }
  void SetBorderScale(float scale) { borderScale_ = scale; }

  void Paint(const UiPaint& paint) override;
  // The sprite's size in texels is its preferred size.
  LayoutRequest RequestLayout(int axis, const RectTransform& rect) override;

  void Reflect(FieldVisitor& v) override;

 private:
  void PaintSimple(const UiPaint& paint, const UiRect& rect, const UiRect& uv);
  void PaintSliced(const UiPaint& paint);
  void PaintFilled(const UiPaint& paint);
  void PaintRadial(const UiPaint& paint);

  std::string spritePath_;
  std::shared_ptr<const Sprite> sprite_;
  std::string loadedPath_;  // the path sprite_ came from
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float borderScale_ = 1.0f;
};

}  // namespace engine
