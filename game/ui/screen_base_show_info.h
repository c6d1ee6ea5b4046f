#pragma once
#include <memory>

// What a screen is shown with. Screens that need data from their caller take a
// subclass and check the type of the info they get; another type is ignored.
// The manager keeps its own copy (Clone), since a show may complete only after
// the caller has returned.
class ScreenBaseShowInfo {
 public:
  virtual ~ScreenBaseShowInfo() = default;

  bool ShouldShowWithAnimation = true;

  virtual std::shared_ptr<const ScreenBaseShowInfo> Clone() const {
    return std::make_shared<ScreenBaseShowInfo>(*this);
  }
};

// The Clone of a show info subclass T.
template <class T>
class ScreenShowInfoOf : public ScreenBaseShowInfo {
 public:
  std::shared_ptr<const ScreenBaseShowInfo> Clone() const override {
    return std::make_shared<T>(static_cast<const T&>(*this));
  }
};
