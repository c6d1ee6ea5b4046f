/*
 * Show saves the character's position and the camera's target before replacing them, and Hide puts
 * both back, so the two must run in pairs. Player, camera and screens are looked up separately, so
 * a missing one skips only its own step.
 */
#include "core/shop_state_entity.h"

#include "core/seams/player_service.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"

ENGINE_DEFINE_TYPE(ShopStateEntity, engine::Component)

void ShopStateEntity::Reflect(engine::FieldVisitor& v) {
  GameStateEntity::Reflect(v);
  v.Field("_playerPoint", _playerPoint);
  v.Field("_cameraPoint", _cameraPoint);
}

void ShopStateEntity::Show() {
  GameStateEntity::Show();
  if (auto* player = Seam<IPlayerService>()) {
    // Read before SetPosition below, or Hide would return the character to the shop point.
    _prevPlayerPosition = player->Position();
    if (engine::SceneObject* point = _playerPoint.Get()) {
      player->SetPosition(point->GetTransform().Position());
      player->SetRotation(point->GetTransform().Rotation());
    }
    player->PlayShopIdle();
  }
  if (ICameraService* camera = GameContainer::Instance().GetCameraController()) {
    // Held as a Ref, so a target destroyed during the shop does not leave a dangling pointer.
    _prevCameraPoint = camera->Target();
    camera->SetTarget(_cameraPoint.Get());
  }
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(ShopScreen);
}

void ShopStateEntity::Hide() {
  GameStateEntity::Hide();
  if (auto* player = Seam<IPlayerService>()) {
    player->PlayIdle();
    player->SetPosition(_prevPlayerPosition);
  }
  if (ICameraService* camera = GameContainer::Instance().GetCameraController()) camera->SetTarget(_prevCameraPoint.Get());
}

void ShopStateEntity::SwitchActivity(bool isActive, bool isInitialize) {
  GameStateEntity::SwitchActivity(isActive, isInitialize);
  // The initialising call leaves the sword as it is; later calls show it exactly when the shop is
  // inactive.
  if (isInitialize) return;
  if (auto* player = Seam<IPlayerService>()) player->SwitchKatanaVisualActivity(!isActive);
}
