#pragma once
// engine::Attribution: the install-attribution service, started once per run.
//  - The developer key is a secret: back-ends never log or store it in the clear.
//  - Start() before Initialize() is a caller fault: one error, nothing started.
//  - Main thread only. Reached as Engine::Current().GetService<Attribution>().
#include <string_view>

namespace engine {

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Initialize(std::string_view developerKey, std::string_view appId) = 0;
  virtual void Start() = 0;
};

}  // namespace engine
