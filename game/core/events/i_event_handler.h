#pragma once
#include <any>
#include <string>
#include <vector>

// A receiver on the string-keyed bus. `pars` is the sender's parameter list,
// empty for senders that carry no data.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) = 0;
};
