#pragma once
// The line under a shop button: a text, an action caption on its button, or a
// price with the icon of its currency (or of an advertisement).
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "meta/shop/text_panel_types.h"

class ShopButtonInfoPanelBase : public engine::Component {
  ENGINE_TYPE(ShopButtonInfoPanelBase)

 public:
  // `text` is a localization key on a localized label (filled with `values`),
  // the text itself on a plain one.
  void SetTextPanel(TextPanelTypes type, const std::string& text, const std::vector<std::string>& values = {});

  engine::RectTransform* Rect() const { return _rect.Get(); }
  // Its text label takes localization keys rather than texts.
  bool IsInfoLocalized() const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void SwitchButton(bool isEnabled);
  void ShowPrice(const std::string& text, const std::string& icon);

  engine::Ref<engine::Text> _textInfo;
  engine::Ref<engine::Text> _textPrice;
  engine::Ref<engine::UiImage> _imagePrice;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::UiImage> _buttonImage;
  std::string _adsSprite;  // sprite path
  engine::Ref<engine::RectTransform> _rect;
};
