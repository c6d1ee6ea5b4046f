#pragma once
// The level's camera rig. It follows a target and looks at a look target (or
// holds the current entry's angle), one step a frame in LateUpdate, after every
// other per-frame update. Behaviour comes from `cameraInfos`, one entry per camera
// type; switching to a type blends offset and angle over the entry's duration.
//  - The rig moves its own transform; `currentCamera` (on the rig or a child) is
//    the engine camera whose size SwitchSize tweens.
//  - Blends and the switch end run on scaled time; following and looking on
//    unscaled time unless the entry says otherwise, so slow motion stays smooth.
//  - The level owns it: Initialize makes it the game's ICameraService, Dispose
//    (or its destruction) stops every pending blend and takes it off again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/camera_info.h"
#include "camera/camera_shake_info.h"
#include "camera/tween_info.h"
#include "core/i_full_inititable.h"
#include "core/seams/camera_service.h"
#include "core/utils/vector_axis.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"

class CameraController : public engine::Component, public IFullInititable, public ICameraService {
  ENGINE_TYPE(CameraController)

 public:
  using Callback = std::function<void()>;

  static constexpr float kLookTargetCoincidence = 0.01f;  // metres, per component

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // Switches to the first entry of that type; an unknown type is logged and
  // changes nothing. setupCallback runs after the reset of look target and
  // modes, before the blend starts; switchCallback when the switch is done.
  void SetNewCameraInfo(std::string_view type, Callback switchCallback, Callback setupCallback = {},
                        bool isForce = false);

  engine::Transform* CurrentTarget() const;
  // Keeps the camera where it is: the offset is re-measured from the new target.
  void SetCurrentTarget(engine::Transform* target);
  // None: the entry's angle is used.
  engine::Transform* CurrentLookTarget() const;
  void SetCurrentLookTarget(engine::Transform* lookTarget);
  bool UseLookForward() const { return useLookForward; }
  void SetUseLookForward(bool value) { useLookForward = value; }
  glm::vec3 AdditionalRotationOffset() const { return additionalRotationOffset; }  // Euler degrees
  void SetAdditionalRotationOffset(glm::vec3 degrees) { additionalRotationOffset = degrees; }
  VectorAxis CurrentControlledPositionAxis() const { return currentControlledPositionAxis; }
  void SetCurrentControlledPositionAxis(VectorAxis axis) { currentControlledPositionAxis = axis; }
  // Metres of pull-back along the view direction as it points when this is written.
  float AdditionalPositionOffset() const { return additionalOffset; }
  void SetAdditionalPositionOffset(float offset);
  bool UseTargetForwardForPosition() const { return useTargetForwardForPosition; }
  // Turning it on re-expresses the current offset behind the target at once.
  void SetUseTargetForwardForPosition(bool useTargetForward);

  engine::Camera* CurrentCamera() const { return currentCamera.Get(); }
  // Null before the first switch.
  const CameraInfo* CurrentCameraInfo() const;
  glm::quat TargetRotationOffset() const { return targetRotationOffset; }
  glm::vec3 TargetPositionOffset() const { return targetPositionOffset; }
  float CurrentFollowSpeed() const { return currentFollowSpeed; }
  float CurrentLookSpeed() const { return currentLookSpeed; }
  // Orthographic size (metres) for an orthographic camera, else the field of view (degrees); 0 without a camera.
  float CameraSize() const;

  // Replaces a running shake; its callback is then never called.
  void Shake(Callback callback = {});
  void Shake(const CameraShakeInfo& info, Callback callback = {});
  void SwitchSize(const TweenInfo& info, Callback callback, bool isForce);

  // One follow step; LateUpdate calls it every frame.
  void UpdateCamera();

  // ICameraService
  engine::SceneObject* MainCamera() override;
  std::string CurrentCameraType() override;
  void SetNewCameraInfo(std::string_view cameraType) override;
  engine::SceneObject* Target() override;
  void SetTarget(engine::SceneObject* target) override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const CameraInfo* FindCameraInfo(std::string_view type) const;
  void SetCameraSize(float size);
  glm::vec3 ForwardBasedOffset(glm::vec3 offset) const;
  glm::vec3 TargetPosition() const;
  glm::quat TargetRotation() const;
  void StopSwitch();
  void OnSwitchEnd(int index, float followSpeed, float lookSpeed, const Callback& switchCallback);
  void Unregister();

  // Authored
  std::string defaultCameraType;
  engine::Ref<engine::SceneObject> defaultTarget;
  engine::Ref<engine::SceneObject> defaultLookTarget;
  VectorAxis defaultControlPositionAxis = VectorAxis::All;
  VectorAxis defaultControlRotationAxis = VectorAxis::All;
  std::vector<CameraInfo> cameraInfos;
  engine::Ref<engine::Camera> currentCamera;
  float lookTargetCorrectionOffset = 0.001f;  // metres
  CameraShakeInfo defaultShakeInfo;

  // Run-time
  CameraShakeInfo currentShakeInfo{-1.0f, 0.0f, 0.0f};
  Callback shakeCallback;
  bool isShake = false;
  engine::TweenHandle switchSizeTweener;
  int currentCameraInfo = -1;  // index into cameraInfos
  engine::Ref<engine::SceneObject> currentTarget;
  glm::quat targetRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 targetPositionOffset{0.0f};
  float currentFollowSpeed = 0.0f;
  float currentLookSpeed = 0.0f;
  glm::vec3 additionalOffsetVector{0.0f};
  float additionalOffset = 0.0f;
  std::string prevCameraType;
  bool useTargetForwardForPosition = false;
  // The pending switch end, then its speed restore a frame later.
  engine::RoutineHandle switchHandle;
  engine::TweenHandle switchPositionTweener;
  engine::TweenHandle switchRotationTweener;
  VectorAxis currentControlledPositionAxis = VectorAxis::All;
  VectorAxis currentControlledRotationAxis = VectorAxis::All;
  engine::Ref<engine::SceneObject> currentLookTarget;
  bool useLookForward = false;
  glm::vec3 additionalRotationOffset{0.0f};
  bool registered = false;
};
