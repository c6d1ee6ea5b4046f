#pragma once
// engine::AudioMixer: a tree of groups that sources output to. Each group has
// a volume in decibels; a source's loudness is multiplied by the linear gain of
// its group and of every group above it. A group's volume may be exposed under
// a parameter name so code sets it by name (SetFloat("MusicVolume", -80)).
// Authored as a settings asset, the first group being the root:
//
//   {"type": "AudioMixer", "fields": {"_groups": [
//     {"_name": "Master", "_exposedVolume": "Master"},
//     {"_name": "Music", "_parent": "Master", "_volume": -3}]}}
//
// or built in code with Create() and AddGroup(). Decibels run from -80 (silent)
// to +20; 0 dB is unity gain.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/data_asset.h"

namespace engine {

class AudioMixer;
namespace detail {
struct MixerTree;
}

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// Linear gain for a level in decibels; -80 dB and below is exactly 0.
float DecibelsToGain(float decibels);

// One group of a mixer, as sources hold it: the mixer plus the group's name.
// An empty one stands for "straight to the output" (gain 1). Reflected as
// {"_mixer": "Audio/Sfx", "_group": "Additional"}. It keeps the mixer's groups
// alive, so a group found once stays usable.
class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;
  AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, std::string name);

  explicit operator bool() const;
  const std::string& Name() const { return name_; }
  // Product of this group's and its ancestors' gains; 1 for an empty group.
  float Gain() const;

  void Reflect(class FieldVisitor& v);

  friend bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b) {
    return a.Tree() == b.Tree() && a.name_ == b.name_;
  }

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::shared_ptr<detail::MixerTree> tree, std::string name);
  const std::shared_ptr<detail::MixerTree>& Tree() const;

  std::shared_ptr<AudioMixer> mixer_;  // as authored; null for groups found in code
  std::string name_;
  mutable std::shared_ptr<detail::MixerTree> tree_;
};

class AudioMixer final : public DataAsset {
  ENGINE_TYPE(AudioMixer)

 public:
  struct GroupSettings {
    std::string _name;
    std::string _parent;         // empty for the root
    float _volume = 0.0f;        // decibels
    std::string _exposedVolume;  // parameter name, empty when not exposed
    void Reflect(FieldVisitor& v);
  };

  // A mixer with one root group named "Master", its volume exposed as `masterParameter`.
  static std::shared_ptr<AudioMixer> Create(std::string masterParameter = "Master");

  // `parent` must be a group of this mixer; the root when empty.
  AudioMixerGroup AddGroup(std::string name, const AudioMixerGroup& parent = {}, std::string exposedVolume = "");
  AudioMixerGroup Root();
  // Groups whose name, or whose path from the root ("Master/Music"), is `path`, in tree order.
  std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view path);

  // False, with a warning, when no group exposes the parameter.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;
  // Back to the authored volume.
  bool ClearFloat(std::string_view parameter);

  void Reflect(FieldVisitor& v) override;

 private:
  friend class AudioMixerGroup;
  // Authored groups are checked on first use: there is no hook after loading.
  detail::MixerTree& Tree() const;
  int ExposedIndex(std::string_view parameter) const;

  std::vector<GroupSettings> _groups;
  mutable std::shared_ptr<detail::MixerTree> tree_;
};

}  // namespace engine
