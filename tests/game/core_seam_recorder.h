#pragma once
// Fake levels, screens, camera, player and skin store that write every call into
// one log, so tests can check what the game core asked for and in which order.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/seams/camera_service.h"
#include "core/seams/levels_service.h"
#include "core/seams/player_service.h"
#include "core/seams/screens_service.h"
#include "core/seams/skin_store_service.h"
#include "engine/scene/scene.h"

class SeamRecorder final : public ILevelsService,
                           public IScreensService,
                           public ICameraService,
                           public IPlayerService,
                           public ISkinStoreService {
 public:
  // The log is the caller's, so it can outlive the recorder (objects still write
  // to it while the world is torn down).
  SeamRecorder(engine::Engine& engine, std::vector<std::string>& log) : calls(log) { Register(engine); }

  // Again after loading a scene whose real managers registered themselves.
  void Register(engine::Engine& engine) {
    engine.SetService<ILevelsService>(this);
    engine.SetService<IScreensService>(this);
    engine.SetService<ICameraService>(this);
    engine.SetService<IPlayerService>(this);
    engine.SetService<ISkinStoreService>(this);
  }

  std::vector<std::string>& calls;

  void CreateLevel() override { calls.push_back("CreateLevel"); }
  void StartMatch() override { calls.push_back("StartMatch"); }
  engine::Transform* IngameSpawnObjectsRoot() override { return nullptr; }
  engine::Transform* CurrentGameCenter() override { return nullptr; }

  void ShowScreen(std::string_view screen) override { calls.push_back("ShowScreen " + std::string(screen)); }
  void ShowPopup(std::string_view popup) override { calls.push_back("ShowPopup " + std::string(popup)); }
  void HidePopup(std::string_view popup) override { calls.push_back("HidePopup " + std::string(popup)); }

  engine::SceneObject* MainCamera() override { return nullptr; }
  std::string CurrentCameraType() override { return cameraType; }
  void SetNewCameraInfo(std::string_view type) override {
    calls.push_back("SetNewCameraInfo " + std::string(type));
    cameraType = type;
  }
  engine::SceneObject* Target() override { return cameraTarget.Get(); }
  void SetTarget(engine::SceneObject* target) override { cameraTarget = target; }

  glm::vec3 Position() override { return playerPosition; }
  void SetPosition(glm::vec3 position) override { playerPosition = position; }
  void SetRotation(glm::quat rotation) override { playerRotation = rotation; }
  void PlayShopIdle() override { calls.push_back("PlayShopIdle"); }
  void PlayIdle() override { calls.push_back("PlayIdle"); }
  void SwitchKatanaVisualActivity(bool isActive) override {
    calls.push_back(std::string("Katana ") + (isActive ? "on" : "off"));
  }

  void DummyCall() override { calls.push_back("SkinStore"); }

  std::string cameraType = "Default";
  engine::Ref<engine::SceneObject> cameraTarget;
  glm::vec3 playerPosition{0.0f};
  glm::quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
