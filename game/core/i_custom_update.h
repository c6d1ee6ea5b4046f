#pragma once

class ICustomUpdate {
 public:
  virtual ~ICustomUpdate() = default;
  virtual void CustomUpdate(float deltaTime) = 0;  // seconds, scaled or real by group
};
