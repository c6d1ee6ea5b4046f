/*
 * Creates screens on first request, keeps them for reuse and shows one current screen at a time,
 * with popups above it. ShowScreen finds or creates the screen, hides the current one and shows
 * the new one when that hide has ended; popups skip the wait and are tracked in showedPopups. The
 * universal overlay comes and goes with the screens listed for it. The UI blocker is itself a
 * popup, and hiding a screen or another popup also takes it down. Awake must run first, as it
 * creates the overlay and blocker and fills the name list.
 */
#include "ui/screens_manager.h"

#include <algorithm>
#include <memory>

#include "core/delay_manager.h"
#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

ENGINE_DEFINE_TYPE(ScreensManager, engine::Component)

namespace {

// The show may wait for another screen's hide, by which time the caller's info may be gone, so a
// clone is kept. Null becomes a default info, so Initialize always gets an object.
std::shared_ptr<const ScreenBaseShowInfo> OwnedShowInfo(const ScreenBaseShowInfo* data) {
  return data ? data->Clone() : std::make_shared<ScreenBaseShowInfo>();
}

void ReportMissing(std::string_view screenClass) {
  engine::LogError("Can't find screen " + std::string(screenClass));
}

}  // namespace

// The names of screens that go with the overlay are not visited; Awake derives them from the asset
// links.
void ScreensManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<ScreensManager>::Reflect(v);
  v.Field("universalScreenTemplate", universalScreenTemplate);
  v.Field("uiBlockerTemplate", uiBlockerTemplate);
  v.Field("screensAssets", screensAssets);
  v.Field("screensAssetsWithUniversalScreen", screensAssetsWithUniversalScreen);
  v.Field("screensTransform", screensTransform);
  v.Field("guiCamera", guiCamera);
  v.Field("mainCanvas", mainCanvas);
  v.Field("mainCanvasGroup", mainCanvasGroup);
}

void ScreensManager::Initialize() {}

// The start-up runs when the object is loaded, not through Instance(): a copy
// of the manager's template is awoken while Instance() is still making it.
void ScreensManager::Awake() {
  // A second Awake would create another overlay and another blocker.
  if (isStarted) return;
  isStarted = true;
  engine::Engine::Current().SetService<IScreensService>(this);
  // Must be settled before the first CreateScreen call below, which uses it as the parent.
  if (!screensTransform) screensTransform = &GetSceneObject();
  screensNamesWithUniversalScreen.clear();
  for (AssetLink& link : screensAssetsWithUniversalScreen) screensNamesWithUniversalScreen.push_back(link.Name());
  if (universalScreenTemplate) {
    universalScreen = CreateScreen(*universalScreenTemplate);
    if (ScreenBase* universal = universalScreen.Get()) universal->Hide(nullptr);
  }
  if (uiBlockerTemplate) {
    // A failed creation and a screen that is no popup both end as null and are logged. BlockUi
    // then does nothing.
    uiBlocker = dynamic_cast<PopupBase*>(CreateScreen(*uiBlockerTemplate));
    if (!uiBlocker) engine::LogError("ScreensManager: the blocker template holds no popup");
  }
}

void ScreensManager::OnDestroy() {
  engine::Engine* running = engine::Engine::TryCurrent();
  // Only its own registration is cleared, so a manager that has since taken over the service stays
  // registered.
  if (running && running->GetService<IScreensService>() == this) running->SetService<IScreensService>(nullptr);
}

// Compares scene object names, which CreateScreen sets. Entries whose screen has been destroyed
// are skipped, so GetScreen creates such a screen anew.
ScreenBase* ScreensManager::FindExisted(std::string_view screenName) const {
  for (const auto& existed : existedScreens) {
    ScreenBase* screen = existed.Get();
    if (screen && screen->GetSceneObject().Name() == screenName) return screen;
  }
  return nullptr;
}

ScreenBase* ScreensManager::CreateScreen(const engine::Template& screenTemplate) {
  engine::SceneObject* parentObject = screensTransform.Get();
  engine::SceneObject& copy =
      engine::Instantiate(screenTemplate, parentObject ? &parentObject->GetTransform() : &GetTransform());
  ScreenBase* screen = copy.GetComponent<ScreenBase>();
  // A template without a ScreenBase is of no use here, so its copy is destroyed rather than left
  // in the scene.
  if (screen == nullptr) {
    engine::Destroy(copy);
    return nullptr;
  }
  // FindExisted and the overlay check both go by this name; with another name, GetScreen would
  // make a new copy at each request.
  copy.SetName(screen->ScreenName());
  existedScreens.emplace_back(screen);
  screen->Create();
  // A new screen starts hidden and without animation; showing it is a separate step.
  const ScreenBaseHideInfo creationHide{.IsCreationHide = true, .ShouldHideWithAnimation = false};
  screen->Hide(&creationHide);
  return screen;
}

ScreenBase* ScreensManager::CreateFromLink(AssetLink& link) {
  const LinkedAsset asset = link.GetAsset();
  return asset.templateAsset ? CreateScreen(*asset.templateAsset) : nullptr;
}

AssetLink* ScreensManager::FindLink(std::string_view screenClass) {
  auto link = std::find_if(screensAssets.begin(), screensAssets.end(),
                           [&](AssetLink& candidate) { return candidate.Name() == screenClass; });
  return link == screensAssets.end() ? nullptr : &*link;
}

// May load and create the screen on the spot. Null means that the name has no link or that its
// asset gave no screen, and both are logged.
ScreenBase* ScreensManager::GetScreen(std::string_view screenClass) {
  if (ScreenBase* existed = FindExisted(screenClass)) return existed;
  AssetLink* link = FindLink(screenClass);
  ScreenBase* created = link ? CreateFromLink(*link) : nullptr;
  if (created == nullptr) ReportMissing(screenClass);
  return created;
}

// Returns the screen at once, though it may appear only later, when the current screen has
// finished hiding.
ScreenBase* ScreensManager::ShowScreen(std::string_view screenClass, const ScreenBaseShowInfo* data) {
  ScreenBase* screen = GetScreen(screenClass);
  if (screen == nullptr) {
    // Only a listed screen that failed to load leads back to the menu; an unknown name just
    // returns null.
    if (FindLink(screenClass) != nullptr) ReturnToMenuWithoutScreen();
    return nullptr;
  }
  engine::Ref<ScreenBase> shown(screen);
  std::shared_ptr<const ScreenBaseShowInfo> info = OwnedShowInfo(data);
  // The new screen may be destroyed during the wait, hence the Ref. currentScreen is set only now,
  // because the end of the hide clears it.
  HideCurrentScreen([this, shown, info] {
    ScreenBase* target = shown.Get();
    if (target == nullptr) return;
    currentScreen = target;
    FinishShowScreen(*target, info);
  });
  return screen;
}

// A match or the shop whose next screen failed to load could never be left:
// the menu is the one place every state leads back to. Not from inside the
// caller's own step (it may be the level being disposed by that return).
void ScreensManager::ReturnToMenuWithoutScreen() {
  const GameStateManager* states = GameStateManager::ExistingInstance();
  // Without a game state, or in the menu already, there is nothing to leave.
  if (states == nullptr || states->GetGameState() == GameState::None || states->GetGameState() == GameState::Menu) {
    return;
  }
  // Several failures before the delayed step runs lead to one return only.
  if (isReturningToMenu) return;
  isReturningToMenu = true;
  engine::LogWarning("ScreensManager: back to the menu, the screen to go on with failed to load");
  DelayManager::Instance().ExecuteInOneFrame(
      [this] {
        // Cleared before the state change, so that a failure during that change can ask for a
        // return again.
        isReturningToMenu = false;
        GameStateManager::Instance().SetGameState(GameState::Menu);
      },
      this);
}

// The callback runs once the current screen is hidden, or immediately if there is none. That may
// be inside this call or, with an animated hide, after it has returned.
void ScreensManager::HideCurrentScreen(std::function<void()> callback, const ScreenBaseHideInfo* data) {
  ScreenBase* current = currentScreen.Get();
  // A current screen that was hidden behind the manager's back would never
  // tell its hide; it counts as hidden already.
  if (current == nullptr || !current->IsActive()) {
    currentScreen = nullptr;
    if (callback) callback();
    return;
  }
  // A hide that completes at once tells OnHide before the screen's components
  // have hidden; the next show waits for the whole hide call, or re-showing the
  // same screen would leave its components hidden.
  struct HideProgress {
    bool inHideCall = true;
    bool hidden = false;
  };
  // Shared, because an animated hide calls the handler after this function has returned.
  auto progress = std::make_shared<HideProgress>();
  current->OnHide.Add(
      [this, callback, progress] {
        currentScreen = nullptr;
        if (progress->inHideCall) {
          progress->hidden = true;
        } else if (callback) {
          callback();
        }
      },
      this);
  FinishScreenHide(*current, data ? *data : ScreenBaseHideInfo{});
  // From here on the handler runs the callback itself. If OnHide already came during the call, it
  // only set hidden, and the next line runs the callback instead.
  progress->inHideCall = false;
  if (progress->hidden && callback) callback();
}

void ScreensManager::FinishShowScreen(ScreenBase& screen, std::shared_ptr<const ScreenBaseShowInfo> data) {
  // A screen asked for while it still plays its hide would ignore the show and
  // then vanish; a popup would even stay listed as shown.
  screen.CompleteHide();
  // The data is in place before Initialize and Show, so both can already read it through ShowData.
  screen.SetShowData(data);
  screen.Initialize(data.get());
  screen.Show();
  ScreenBase* universal = universalScreen.Get();
  if (universal && GoesWithUniversalScreen(screen.GetSceneObject().Name())) {
    universal->Show();
    // The overlay has to be raised above the new screen, and a newer popup may then have to go
    // back above the overlay.
    RefreshSiblingIndexes();
  }
}

void ScreensManager::FinishScreenHide(ScreenBase& screen, const ScreenBaseHideInfo& data) {
  ScreenBase* universal = universalScreen.Get();
  // The overlay is told to hide first and without waiting for the screen's own animation.
  if (universal && GoesWithUniversalScreen(screen.GetSceneObject().Name())) universal->Hide(nullptr);
  screen.Hide(&data);
  // A block set while this screen was up, as for a video or a coin flight, must not outlast it.
  UnBlockUi();
}

void ScreensManager::HideScreen(std::string_view screenClass, const ScreenBaseHideInfo* data) {
  ScreenBase* screen = GetScreen(screenClass);
  if (screen == nullptr) return;
  // Forgotten before the hide, so a ShowScreen that follows does not wait for this one to finish.
  if (currentScreen.Get() == screen) currentScreen = nullptr;
  FinishScreenHide(*screen, data ? *data : ScreenBaseHideInfo{});
}

PopupBase* ScreensManager::ShowPopup(std::string_view popupClass, const ScreenBaseShowInfo* data) {
  ScreenBase* screen = GetScreen(popupClass);
  if (screen == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupBase*>(screen);
  if (popup == nullptr) {
    // The screen has been created by now and stays available for ShowScreen.
    engine::LogError(std::string(popupClass) + " is a screen, not a popup; not shown as one");
    return nullptr;
  }
  ShowPopup(*popup, data);
  return popup;
}

void ScreensManager::ShowPopup(PopupBase& popup, const ScreenBaseShowInfo* data) {
  const bool alreadyShown = std::any_of(showedPopups.begin(), showedPopups.end(),
                                        [&](const engine::Ref<PopupBase>& shown) { return shown.Get() == &popup; });
  // A popup already listed keeps its first show info and its place; the new data is dropped.
  if (alreadyShown) return;
  // Listed before it is shown, because RefreshSiblingIndexes, called during the show, looks for
  // the newest popup in this list.
  showedPopups.emplace_back(&popup);
  engine::SetAsLastSibling(popup.GetTransform());
  FinishShowScreen(popup, OwnedShowInfo(data));
}

void ScreensManager::HidePopup(PopupBase& popup, const ScreenBaseHideInfo* data) {
  auto shown = std::find_if(showedPopups.begin(), showedPopups.end(),
                            [&](const engine::Ref<PopupBase>& entry) { return entry.Get() == &popup; });
  if (shown == showedPopups.end()) return;
  // Removed before the hide and UnBlockUi. When the blocker itself is being hidden, the nested
  // HidePopup finds no entry and returns, which ends the recursion.
  showedPopups.erase(shown);
  const ScreenBaseHideInfo info = data ? *data : ScreenBaseHideInfo{};
  popup.Hide(&info);
  UnBlockUi();
  RefreshSiblingIndexes();
}

// Blocks are not counted: a second call changes nothing, and a single UnBlockUi lifts them all.
void ScreensManager::BlockUi() {
  if (PopupBase* blocker = uiBlocker.Get()) ShowPopup(*blocker, nullptr);
}

void ScreensManager::UnBlockUi() {
  PopupBase* blocker = uiBlocker.Get();
  if (blocker && blocker->IsActive()) HidePopup(*blocker, nullptr);
}

// Matches the asset link names gathered in Awake, so a link's name must equal the screen's
// ScreenName.
bool ScreensManager::GoesWithUniversalScreen(const std::string& screenName) const {
  return std::find(screensNamesWithUniversalScreen.begin(), screensNamesWithUniversalScreen.end(), screenName) !=
         screensNamesWithUniversalScreen.end();
}

// Raises the overlay to the top, then looks only at the newest popup that still exists. A popup
// listed for the overlay stays beneath it, and another one is put back on top.
void ScreensManager::RefreshSiblingIndexes() {
  if (ScreenBase* universal = universalScreen.Get()) engine::SetAsLastSibling(universal->GetTransform());
  for (auto it = showedPopups.rbegin(); it != showedPopups.rend(); ++it) {
    PopupBase* latest = it->Get();
    if (latest == nullptr) continue;
    if (!GoesWithUniversalScreen(latest->ScreenName())) engine::SetAsLastSibling(latest->GetTransform());
    break;
  }
}

void ScreensManager::LoadAllScreensAsync() { StartRoutine(LoadAllScreensRoutine()); }

// Creates the listed screens one by one, with pauses around each creation to spread the work over
// time.
engine::Routine ScreensManager::LoadAllScreensRoutine() {
  for (size_t i = 0; i < screensAssets.size(); ++i) {
    // Shared with the load callback, so the flag outlives the routine if that is stopped before
    // the load ends.
    auto loaded = std::make_shared<bool>(false);
    screensAssets[i].LoadAsync([loaded] { *loaded = true; });
    while (!*loaded) co_await engine::NextFrame{};
    co_await engine::Seconds{BackgroundCreationPause};
    // Taken by index after the waits, so no reference into the list is held while the routine is
    // suspended.
    AssetLink& link = screensAssets[i];
    // The screen may have been requested and created during the wait; a second copy would then be
    // made without this check.
    if (FindExisted(link.Name()) == nullptr && CreateFromLink(link) == nullptr) ReportMissing(link.Name());
    co_await engine::Seconds{BackgroundCreationPause};
  }
}

void ScreensManager::ShowScreen(std::string_view screenClass) { ShowScreen(screenClass, nullptr); }

void ScreensManager::ShowPopup(std::string_view popupClass) { ShowPopup(popupClass, nullptr); }

void ScreensManager::HidePopup(std::string_view popupClass) {
  // GetScreen may create the popup here; it is not in the shown list then, so HidePopup returns
  // without doing anything.
  if (auto* popup = dynamic_cast<PopupBase*>(GetScreen(popupClass))) HidePopup(*popup, nullptr);
}

// Destroyed screens are left out, so the pointers are valid when returned, but the caller should
// not store them.
std::vector<ScreenBase*> ScreensManager::ExistedScreens() const {
  std::vector<ScreenBase*> screens;
  for (const auto& existed : existedScreens) {
    if (ScreenBase* screen = existed.Get()) screens.push_back(screen);
  }
  return screens;
}

// Oldest first, in the order shown; the blocker is among them while it is up.
std::vector<PopupBase*> ScreensManager::ShowedPopups() const {
  std::vector<PopupBase*> popups;
  for (const auto& shown : showedPopups) {
    if (PopupBase* popup = shown.Get()) popups.push_back(popup);
  }
  return popups;
}
