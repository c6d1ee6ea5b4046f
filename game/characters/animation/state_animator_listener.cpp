/*
 * Reaches listeners through the shared EventsManager, so the sender needs no reference to them;
 * the key comes from reflected data and is sent at each exit.
 */
#include "characters/animation/state_animator_listener.h"

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(StateAnimatorListener, engine::StateMachineBehaviour)

void StateAnimatorListener::Reflect(engine::FieldVisitor& v) {
  engine::StateMachineBehaviour::Reflect(v);
  v.Field("exitKey", exitKey);
}

void StateAnimatorListener::OnStateExit(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/,
                                        int /*layer*/) {
  EventsManager::Instance().Send(exitKey);
}
