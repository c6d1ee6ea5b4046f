#pragma once
// engine::Social: the social service, which wants to hear that the app was activated.
//  - Initialize() completes later: the callback runs on the main thread in a later frame,
//    and IsInitialized() then tells whether it worked.
//  - Main thread only. Reached as Engine::Current().GetService<Social>().
#include <functional>

namespace engine {

class Social {
 public:
  virtual ~Social() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void ReportActivation() = 0;
};

}  // namespace engine
