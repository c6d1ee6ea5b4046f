/*
 * Moves the camera after its target each frame and blends between named camera setups. The setups
 * and tweens don't move the camera themselves: they change the offsets and speeds, and
 * UpdateCamera turns those into a goal position and rotation and eases the transform towards them.
 * A blended switch runs two tweens on the offsets and a delayed OnSwitchEnd, with switchHandle
 * marking the step still pending. Starting another blend stops the one before it. The controller
 * also registers itself as the engine's camera service between Initialize and Dispose or
 * OnDestroy.
 */
#include "camera/camera_controller.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "camera/euler_rotation.h"
#include "core/delay_manager.h"
#include "core/utils/vector_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

ENGINE_DEFINE_TYPE(CameraController, engine::Component)

namespace {

const glm::vec3 kBack{0.0f, 0.0f, -1.0f};

// Blends the rotation offset from wherever it is when the blend first moves, so a
// rotation set between the switch and the first frame (as Start does) is the start.
class RotationBlendTrack final : public engine::TweenTrack {
 public:
  RotationBlendTrack(glm::quat& value, glm::quat to) : value_(value), to_(to) {}
  void Begin() override { from_ = value_; }
  void Apply(float progress) override { value_ = LerpRotation(from_, to_, progress); }

 private:
  // Refers to the controller's own offset, so the tween must be killed before the controller goes
  // away.
  glm::quat& value_;
  glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat to_;
};

// Draws points in a cube and keeps the first that falls inside the sphere, which spreads them
// evenly through it. A little over half the draws pass, so about two are needed on average.
glm::vec3 RandomInsideUnitSphere() {
  engine::Random& random = engine::Random::Shared();
  for (;;) {
    const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

// The share of the remaining way covered this frame: 0.02 s at speed 5 gives 0.1. The upper limit
// makes a long frame land on the goal instead of overshooting it.
float Progress(float frameTime, float speed) { return std::clamp(frameTime * speed, 0.0f, 1.0f); }

}  // namespace

void CameraController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("defaultCameraType", defaultCameraType);
  v.Field("defaultTarget", defaultTarget);
  v.Field("defaultLookTarget", defaultLookTarget);
  v.Field("defaultControlPositionAxis", defaultControlPositionAxis);
  v.Field("defaultControlRotationAxis", defaultControlRotationAxis);
  v.Field("cameraInfos", cameraInfos);
  v.Field("currentCamera", currentCamera);
  v.Field("lookTargetCorrectionOffset", lookTargetCorrectionOffset);
  v.Field("defaultShakeInfo", defaultShakeInfo);
}

void CameraController::Initialize() {
  engine::Engine::Current().SetService<ICameraService>(this);
  registered = true;
}

void CameraController::Dispose() {
  StopSwitch();
  switchSizeTweener.Kill();
  Unregister();
}

void CameraController::OnDestroy() { Unregister(); }

// May be called twice, from Dispose and then OnDestroy; the flag makes the second call do nothing.
// TryCurrent is used because the engine may no longer be there.
void CameraController::Unregister() {
  if (!registered) return;
  registered = false;
  engine::Engine* running = engine::Engine::TryCurrent();
  // Another controller may have taken over meanwhile; leave it in place.
  if (running && running->GetService<ICameraService>() == this) running->SetService<ICameraService>(nullptr);
}

void CameraController::Start() {
  currentLookTarget.Reset();
  SetAdditionalPositionOffset(0.0f);
  useLookForward = false;
  useTargetForwardForPosition = false;
  currentControlledPositionAxis = defaultControlPositionAxis;
  currentControlledRotationAxis = defaultControlRotationAxis;
  currentLookTarget = defaultLookTarget;
  currentTarget = defaultTarget;
  SetNewCameraInfo(defaultCameraType, {}, {}, false);
  engine::Transform& self = GetTransform();
  // Set after the switch has begun, so that the rotation blend starts from the pose the camera has
  // in the scene. For the position, a camera at (0, 10, -8) with its target at (0, 1, 0) gets the
  // offset (0, 9, -8).
  targetRotationOffset = self.Rotation();
  const engine::Transform* target = CurrentTarget();
  targetPositionOffset = self.Position() - (target ? target->Position() : glm::vec3(0.0f));
}

void CameraController::LateUpdate() { UpdateCamera(); }

// Returns the first entry of that type, or null. The pointer leads into cameraInfos and holds only
// as long as that list is not changed.
const CameraInfo* CameraController::FindCameraInfo(std::string_view type) const {
  auto it = std::find_if(cameraInfos.begin(), cameraInfos.end(), [type](const CameraInfo& info) { return info.Type == type; });
  return it == cameraInfos.end() ? nullptr : &*it;
}

const CameraInfo* CameraController::CurrentCameraInfo() const {
  // The index can stand for no entry at all, so callers must be ready for null.
  return currentCameraInfo >= 0 && currentCameraInfo < static_cast<int>(cameraInfos.size())
             ? &cameraInfos[currentCameraInfo]
             : nullptr;
}

// Changes to the setup of the given type, at once or as a blend. An unknown type is logged and
// changes nothing, and neither callback runs. Otherwise setupCallback runs before the new values
// are worked out, and switchCallback once they are in place or the blend's time is up.
void CameraController::SetNewCameraInfo(std::string_view type, Callback switchCallback, Callback setupCallback,
                                        bool isForce) {
  const CameraInfo* info = FindCameraInfo(type);
  if (!info) {
    engine::LogError("Can't find camera type " + std::string(type));
    return;
  }
  // Must be read before the index changes; the type being left decides below whether the custom
  // switch settings apply.
  if (const CameraInfo* current = CurrentCameraInfo()) prevCameraType = current->Type;
  const int index = static_cast<int>(info - cameraInfos.data());
  currentCameraInfo = index;

  // The look target and the extra offsets belong to the setup being left. A caller that wants them
  // in the new one sets them in setupCallback, which runs after this reset.
  currentLookTarget.Reset();
  SetAdditionalPositionOffset(0.0f);
  useLookForward = false;
  useTargetForwardForPosition = false;
  currentControlledPositionAxis = defaultControlPositionAxis;

  if (isForce) {
    if (setupCallback) setupCallback();
    currentFollowSpeed = info->FollowSpeed;
    currentLookSpeed = info->LookSpeed;
    targetRotationOffset = EulerToRotation(info->Angle);
    targetPositionOffset = info->PositionOffset;
    if (switchCallback) switchCallback();
    return;
  }

  StopSwitch();
  const CameraCustomSwitchSettings& custom = info->SwitchSettings;
  // Coming from a type in the list, the entry's own duration and speeds are replaced for the
  // length of the switch.
  const bool fromListed = std::find(custom.PrevCameraTypes.begin(), custom.PrevCameraTypes.end(), prevCameraType) !=
                          custom.PrevCameraTypes.end();
  const float duration = fromListed ? custom.SwitchDuration : info->switchDuration;
  currentFollowSpeed = fromListed ? custom.SwitchFollowSpeed : info->FollowSpeed;
  currentLookSpeed = fromListed ? custom.SwitchLookSpeed : info->LookSpeed;

  // Runs before the end offset is computed, because a target or forward setting changed here feeds
  // into ForwardBasedOffset.
  if (setupCallback) setupCallback();

  const glm::vec3 endOffset = VectorUtills::CorrectAxis(ForwardBasedOffset(info->PositionOffset), info->SwitchAxis);
  // Linear first: a faulty authored curve is logged by the tween and leaves this in place.
  switchPositionTweener =
      engine::TweenTo([this] { return targetPositionOffset; }, [this](glm::vec3 offset) { targetPositionOffset = offset; },
                      endOffset, duration)
          .SetEase(engine::Ease::Linear)
          .SetEase(info->SwitchPositionCurve)
          .SetTarget(*this);
  switchRotationTweener =
      engine::StartTween(std::make_unique<RotationBlendTrack>(targetRotationOffset, EulerToRotation(info->Angle)),
                         duration)
          .SetEase(engine::Ease::Linear)
          .SetEase(info->SwitchRotationCurve)
          .SetTarget(*this);

  // Copied, because the speeds in use now may be the custom ones. OnSwitchEnd brings these in when
  // the blend is done, without needing the entry again.
  const float ownFollowSpeed = info->FollowSpeed;
  const float ownLookSpeed = info->LookSpeed;
  switchHandle = DelayManager::Instance().ExecuteInTime(
      duration,
      [this, index, ownFollowSpeed, ownLookSpeed, switchCallback = std::move(switchCallback)] {
        OnSwitchEnd(index, ownFollowSpeed, ownLookSpeed, switchCallback);
      },
      this);
}

// Ends a blend in two steps: the callback now, the entry's own speeds one frame later. The handle
// is cleared first, so if it is set after the callback, the callback must have started a new
// blend.
void CameraController::OnSwitchEnd(int index, float followSpeed, float lookSpeed, const Callback& switchCallback) {
  switchHandle = {};
  if (switchCallback) switchCallback();
  // A blend the callback started owns the speeds now.
  if (switchHandle) return;
  switchHandle = DelayManager::Instance().ExecuteInOneFrame(
      [this, index, followSpeed, lookSpeed] {
        switchHandle = {};
        // A forced switch during that frame sets its own speeds and changes the index; the old
        // speeds must not overwrite them.
        if (currentCameraInfo != index) return;
        currentFollowSpeed = followSpeed;
        currentLookSpeed = lookSpeed;
      },
      this);
}

// Cancels the pending end step as well as both tweens. If the step were left, the old switch would
// put its speeds into the new one.
void CameraController::StopSwitch() {
  if (switchHandle) {
    if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(switchHandle);
    switchHandle = {};
  }
  switchPositionTweener.Kill();
  switchRotationTweener.Kill();
}

engine::Transform* CameraController::CurrentTarget() const {
  engine::SceneObject* target = currentTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

// Recomputes the offset from where the camera is now, so a change of target causes no jump. A
// camera at (0, 10, -8) with a new target at (4, 0, 0) gets (-4, 10, -8), which adds up to its
// present place. With no target the offset is simply the camera's world position.
void CameraController::SetCurrentTarget(engine::Transform* target) {
  currentTarget = target ? &target->GetSceneObject() : nullptr;
  targetPositionOffset = GetTransform().Position() - (target ? target->Position() : glm::vec3(0.0f));
}

engine::Transform* CameraController::CurrentLookTarget() const {
  engine::SceneObject* lookTarget = currentLookTarget.Get();
  return lookTarget ? &lookTarget->GetTransform() : nullptr;
}

void CameraController::SetCurrentLookTarget(engine::Transform* lookTarget) {
  currentLookTarget = lookTarget ? &lookTarget->GetSceneObject() : nullptr;
}

// A positive offset pulls the camera back: 2 with a forward of (0, 0, 1) gives (0, 0, -2). The
// vector is worked out once from the present forward and does not turn with the camera later.
void CameraController::SetAdditionalPositionOffset(float offset) {
  additionalOffset = offset;
  additionalOffsetVector = -offset * GetTransform().Forward();
}

// Turning it on also rewrites the present offset to lie behind the target. Turning it off leaves
// the offset as it is.
void CameraController::SetUseTargetForwardForPosition(bool useTargetForward) {
  useTargetForwardForPosition = useTargetForward;
  if (!useTargetForward) return;
  const CameraInfo* info = CurrentCameraInfo();
  targetPositionOffset =
      VectorUtills::CorrectAxis(ForwardBasedOffset(targetPositionOffset), info ? info->SwitchAxis : VectorAxis::All);
}

// The size is the orthographic size or the field of view, depending on the camera's mode, and 0
// without a camera. SetCameraSize makes the same choice, so a size tween reads and writes the same
// quantity.
float CameraController::CameraSize() const {
  const engine::Camera* camera = CurrentCamera();
  if (!camera) return 0.0f;
  return camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
}

void CameraController::SetCameraSize(float size) {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return;
  if (camera->Orthographic()) {
    camera->SetOrthographicSize(size);
  } else {
    camera->SetFieldOfView(size);
  }
}

void CameraController::SwitchSize(const TweenInfo& info, Callback callback, bool isForce) {
  if (!CurrentCamera()) {
    engine::LogError("CameraController " + GetSceneObject().Name() + " has no camera to resize");
    // Still called when there is no camera, so a caller that waits for the resize can go on.
    if (callback) callback();
    return;
  }
  if (isForce) {
    SetCameraSize(info.Value);
    if (callback) callback();
    return;
  }
  // One size tween at a time; two would write different sizes in the same frame.
  switchSizeTweener.Kill();
  switchSizeTweener = engine::TweenTo([this] { return CameraSize(); }, [this](float size) { SetCameraSize(size); },
                                      info.Value, info.Duration)
                          .SetEase(engine::Ease::Linear)
                          .SetEase(info.Curve)
                          .SetTarget(*this);
  if (callback) switchSizeTweener.OnComplete(std::move(callback));
}

void CameraController::Shake(Callback callback) { Shake(defaultShakeInfo, std::move(callback)); }

void CameraController::Shake(const CameraShakeInfo& info, Callback callback) {
  currentShakeInfo = info;
  // Written as a negated test so that NaN is caught along with zero and negative factors. With any
  // of these the duration would never run down and the callback would never come.
  if (!(currentShakeInfo.DecreaseFactor > 0.0f)) {
    engine::LogWarning("Camera shake with DecreaseFactor " + std::to_string(info.DecreaseFactor) +
                       " would never end; using " + std::to_string(CameraShakeInfo{}.DecreaseFactor));
    currentShakeInfo.DecreaseFactor = CameraShakeInfo{}.DecreaseFactor;
  }
  // A shake started during another replaces it, callback included; the earlier callback is not
  // run.
  shakeCallback = std::move(callback);
  isShake = true;
}

// Puts the offset behind the target, using its full length as the distance and adding its height
// on top. With the target facing (0, 0, 1), an offset of (0, 3, -4) has length 5 and becomes (0,
// 3, -5). Without a target or with the setting off, the offset comes back unchanged.
glm::vec3 CameraController::ForwardBasedOffset(glm::vec3 offset) const {
  const engine::Transform* target = CurrentTarget();
  if (!useTargetForwardForPosition || !target) return offset;
  return -target->Forward() * glm::length(offset) + glm::vec3(0.0f, offset.y, 0.0f);
}

// The point the camera is heading for, not where it is. Without a target the offsets count from
// the world's origin.
glm::vec3 CameraController::TargetPosition() const {
  const engine::Transform* target = CurrentTarget();
  return (target ? target->Position() : glm::vec3(0.0f)) + additionalOffsetVector +
         ForwardBasedOffset(targetPositionOffset);
}

// Has three cases: no look target gives the set rotation alone, useLookForward copies the way the
// look target faces, and otherwise the camera turns towards it. The offsets are added as Euler
// angles.
glm::quat CameraController::TargetRotation() const {
  const glm::quat rotationOffset = EulerToRotation(RotationToEuler(targetRotationOffset) + additionalRotationOffset);
  const engine::Transform* lookTarget = CurrentLookTarget();
  if (!lookTarget) return rotationOffset;
  // This case leaves targetRotationOffset out, so the additional offset is added here by itself.
  // In the last case it is already part of rotationOffset.
  if (useLookForward) {
    return EulerToRotation(
        VectorUtills::CorrectAxis(RotationToEuler(lookTarget->Rotation()), currentControlledRotationAxis) +
        additionalRotationOffset);
  }
  glm::vec3 direction = lookTarget->Position() - GetTransform().Position();
  // A look target at the camera itself has no direction; nudge it so the camera still gets one.
  if (VectorUtills::IsEquals(direction, glm::vec3(0.0f), kLookTargetCoincidence)) {
    direction += kBack * lookTargetCorrectionOffset;
  }
  return EulerToRotation(
      VectorUtills::CorrectAxis(RotationToEuler(LookRotation(direction)), currentControlledRotationAxis) +
      RotationToEuler(rotationOffset));
}

void CameraController::UpdateCamera() {
  // Stands in while no setup is chosen, so the rest of the update can run on an entry's default
  // settings.
  static const CameraInfo kNoEntry;
  const CameraInfo& info = CurrentCameraInfo() ? *CurrentCameraInfo() : kNoEntry;
  const engine::Time& time = engine::Engine::Current().GetTime();
  const float followTime = info.IsUnscaleFollowTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  const float lookTime = info.IsUnscaleLookTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  const float followProgress = Progress(followTime, currentFollowSpeed);
  const float lookProgress = Progress(lookTime, currentLookSpeed);
  // Both goals are taken before the camera moves. TargetRotation looks from the camera's present
  // position, so moving first would change the direction within the frame.
  const glm::vec3 targetPosition = TargetPosition();
  const glm::quat targetRotation = TargetRotation();

  engine::Transform& self = GetTransform();
  // The same goal is read as world or as local coordinates. For a camera under a moving parent the
  // local form adds the parent's movement.
  if (info.useGlobal) {
    self.SetPosition(glm::mix(self.Position(), targetPosition, followProgress));
    self.SetRotation(glm::slerp(self.Rotation(), targetRotation, lookProgress));
  } else {
    self.SetLocalPosition(glm::mix(self.LocalPosition(), targetPosition, followProgress));
    self.SetLocalRotation(glm::slerp(self.LocalRotation(), targetRotation, lookProgress));
  }

  // The jolt is added after the follow step, so the next frame's follow starts from the shaken
  // place and pulls it back. A Duration of 0.5 with a factor of 2 lasts 0.25 s of game time, and
  // the shake holds on while game time stands still.
  if (currentShakeInfo.Duration > 0.0f) {
    self.SetLocalPosition(self.LocalPosition() + RandomInsideUnitSphere() * currentShakeInfo.Amount);
    currentShakeInfo.Duration -= time.DeltaTime() * currentShakeInfo.DecreaseFactor;
  } else if (isShake) {
    isShake = false;
    currentShakeInfo.Duration = -1.0f;
    // Taken out before the call, with the state already cleared, so the callback can start a new
    // shake without its settings being wiped afterwards.
    Callback callback = std::exchange(shakeCallback, {});
    if (callback) callback();
  }
}

engine::SceneObject* CameraController::MainCamera() {
  engine::Camera* camera = CurrentCamera();
  return camera ? &camera->GetSceneObject() : nullptr;
}

std::string CameraController::CurrentCameraType() {
  const CameraInfo* info = CurrentCameraInfo();
  return info ? info->Type : std::string();
}

// The short form blends, with no callbacks.
void CameraController::SetNewCameraInfo(std::string_view cameraType) { SetNewCameraInfo(cameraType, {}, {}, false); }

engine::SceneObject* CameraController::Target() { return currentTarget.Get(); }

void CameraController::SetTarget(engine::SceneObject* target) {
  // Goes through SetCurrentTarget so that the offset is recomputed along with the target.
  SetCurrentTarget(target ? &target->GetTransform() : nullptr);
}
