/*
 * Names the exact strings that senders and receivers on the event bus must share. Each is a
 * compile-time view of a literal, so it needs no allocation and passes straight to Subscribe,
 * Unsubscribe or Send. A string changed here but not in authored data raises no error: Send finds
 * no list under the key and returns.
 */
#pragma once
#include <string_view>

// The bus vocabulary shared by authored senders and the code that listens.
// The targeting and pre-fire keys really do repeat "Game" after the slash:
// authored data already uses them that way.
struct EventKeys {
  static constexpr std::string_view GameInfoHided = "Game/Animations/GameInfoHided";
  // The constant's name has "Game" before CardShakeEnded but its string does not; only the string
  // is matched.
  static constexpr std::string_view GameCardShakeEnded = "Game/Animations/CardShakeEnded";
  static constexpr std::string_view GameFlightPointerDown = "Game/FlightPointerDown";
  static constexpr std::string_view GameFlightPointerUp = "Game/FlightPointerUp";
  static constexpr std::string_view GameDefaultPointerDown = "Game/DefaultPointerDown";
  static constexpr std::string_view GameDefaultPointerUp = "Game/DefaultPointerUp";
  static constexpr std::string_view GameCharacterSlicingPointerDown = "Game/CharacterSlicingPointerDown";
  static constexpr std::string_view GameCharacterSlicingPointerUp = "Game/CharacterSlicingPointerUp";
  // "Game/CharacterTargetingPointerDown" would be a different key with a list of its own.
  static constexpr std::string_view GameCharacterTargetingPointerDown = "Game/GameCharacterTargetingPointerDown";
  static constexpr std::string_view GameCharacterTargetingPointerUp = "Game/GameCharacterTargetingPointerUp";
  static constexpr std::string_view GameCharacterPreFirePointerDown = "Game/GameCharacterPreFirePointerDown";
  static constexpr std::string_view GameCharacterPreFirePointerUp = "Game/GameCharacterPreFirePointerUp";
  static constexpr std::string_view GameVantrelDown = "Game/VantrelDown";
  static constexpr std::string_view GameVantrelUp = "Game/VantrelUp";
  // The bus gives the part before the slash no meaning, so subscribing to one of these does not
  // cover the other.
  static constexpr std::string_view PlayerAnimationLanding = "PlayerAnimation/Landing";
  static constexpr std::string_view PlayerAnimationLandingEnd = "PlayerAnimation/LandingEnd";
};

// The player's animation events.
struct AnimationEventKeys {
  static constexpr std::string_view PlayerThrow = "Player/Throw";
  static constexpr std::string_view PlayerAirPushStarted = "Player/AirPushStarted";
  static constexpr std::string_view PlayerAirAttackEnded = "Player/AirAttackEnded";
};
