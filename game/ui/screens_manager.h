#pragma once
// The one manager of the game's screens and popups. Screens are made once per
// class, on first request, from the linked template whose name is the class name,
// and are kept for the whole run. One screen is current at a time (a new one
// replaces it once it has fully hidden); popups are drawn over it, and the
// universal overlay goes with the screens listed for it. A missing screen logs
// "Can't find screen " + the class name and nothing is done, except that a
// match or the shop whose next screen is linked but fails to load goes back to
// the menu.
//
// Also the game core's IScreensService (by class name), registered as that
// engine service while the manager lives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_singleton.h"
#include "core/seams/screens_service.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "presentation/asset_links/asset_link.h"
#include "ui/popup_base.h"
#include "ui/screen_base.h"

class ScreensManager : public SceneSingleton<ScreensManager>, public IScreensService {
  ENGINE_TYPE(ScreensManager)

 public:
  // Seconds of scaled time around each screen made by LoadAllScreensAsync.
  static constexpr float BackgroundCreationPause = 0.5f;

  template <class T>
  T* GetScreen() {
    return dynamic_cast<T*>(GetScreen(T::StaticType().name));
  }
  // Returned at once; shown once the current screen has hidden.
  template <class T>
  T* ShowScreen(const ScreenBaseShowInfo* data = nullptr) {
    return dynamic_cast<T*>(ShowScreen(T::StaticType().name, data));
  }
  template <class T>
  void HideScreen(const ScreenBaseHideInfo* data = nullptr) {
    HideScreen(T::StaticType().name, data);
  }
  template <class T>
  T* ShowPopup(const ScreenBaseShowInfo* data = nullptr) {
    return dynamic_cast<T*>(ShowPopup(T::StaticType().name, data));
  }
  template <class T>
  void HidePopup() {
    HidePopup(T::StaticType().name);
  }
  template <class T>
  T* GetUniversalScreen() const {
    return dynamic_cast<T*>(universalScreen.Get());
  }
  template <class T>
  T* GetCurrentScreen() const {
    return dynamic_cast<T*>(currentScreen.Get());
  }

  // By class name; null (with the error logged) when there is no such screen.
  ScreenBase* GetScreen(std::string_view screenClass);
  ScreenBase* ShowScreen(std::string_view screenClass, const ScreenBaseShowInfo* data);
  void HideScreen(std::string_view screenClass, const ScreenBaseHideInfo* data);
  PopupBase* ShowPopup(std::string_view popupClass, const ScreenBaseShowInfo* data);
  void ShowPopup(PopupBase& popup, const ScreenBaseShowInfo* data);
  void HidePopup(PopupBase& popup, const ScreenBaseHideInfo* data);
  // The callback runs once the current screen has fully hidden (at once when there is none).
  void HideCurrentScreen(std::function<void()> callback, const ScreenBaseHideInfo* data = nullptr);

  void BlockUi();
  void UnBlockUi();
  // Makes every linked screen in the background, one about every second.
  void LoadAllScreensAsync();

  // IScreensService: each shown with no data.
  void ShowScreen(std::string_view screenClass) override;
  void ShowPopup(std::string_view popupClass) override;
  void HidePopup(std::string_view popupClass) override;

  engine::Camera* GuiCamera() const { return guiCamera.Get(); }
  engine::Canvas* MainCanvas() const { return mainCanvas.Get(); }
  engine::CanvasGroup* MainCanvasGroup() const { return mainCanvasGroup.Get(); }
  ScreenBase* CurrentScreen() const { return currentScreen.Get(); }
  // Screens made so far, in creation order, overlay and blocker included.
  std::vector<ScreenBase*> ExistedScreens() const;
  std::vector<PopupBase*> ShowedPopups() const;

  void Initialize() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ScreenBase* FindExisted(std::string_view screenName) const;
  AssetLink* FindLink(std::string_view screenClass);
  ScreenBase* CreateScreen(const engine::Template& screenTemplate);
  ScreenBase* CreateFromLink(AssetLink& link);
  void FinishShowScreen(ScreenBase& screen, std::shared_ptr<const ScreenBaseShowInfo> data);
  void FinishScreenHide(ScreenBase& screen, const ScreenBaseHideInfo& data);
  bool GoesWithUniversalScreen(const std::string& screenName) const;
  void RefreshSiblingIndexes();
  void ReturnToMenuWithoutScreen();
  engine::Routine LoadAllScreensRoutine();

  std::shared_ptr<const engine::Template> universalScreenTemplate;
  std::shared_ptr<const engine::Template> uiBlockerTemplate;
  std::vector<AssetLink> screensAssets;
  std::vector<AssetLink> screensAssetsWithUniversalScreen;
  engine::Ref<engine::SceneObject> screensTransform;
  engine::Ref<engine::Camera> guiCamera;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::CanvasGroup> mainCanvasGroup;

  std::vector<engine::Ref<ScreenBase>> existedScreens;
  std::vector<engine::Ref<PopupBase>> showedPopups;
  std::vector<std::string> screensNamesWithUniversalScreen;
  engine::Ref<ScreenBase> universalScreen;
  engine::Ref<ScreenBase> currentScreen;
  engine::Ref<PopupBase> uiBlocker;
  bool isStarted = false;
  bool isReturningToMenu = false;
};
