/*
 * Turns the authored list of groups into a tree and works out the gain a source gets from its
 * group. The tree is built on first use and shared by the mixer and its group handles, so a level
 * set by parameter name is seen by the next Gain() call on any handle to that tree. Handles carry
 * a group's name and look it up at each call. Levels multiply up the tree: a group at -3 dB under
 * a root at -6 dB gives about 0.71 * 0.50 = 0.35.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioMixer, DataAsset)

namespace detail {

// The live state behind a mixer. The settings keep the authored volume while decibels holds the
// current one, which is what lets ClearFloat() go back.
struct MixerTree {
  struct Group {
    AudioMixer::GroupSettings settings;
    int parent = -1;
    float decibels = 0.0f;  // current, after SetFloat
  };
  std::vector<Group> groups;

  // The first group wins when names repeat; -1 means none.
  int IndexOf(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].settings._name == name) return static_cast<int>(i);
    }
    return -1;
  }
  std::string PathOf(int index) const {
    std::string path = groups[index].settings._name;
    for (int at = groups[index].parent; at >= 0; at = groups[at].parent) path = groups[at].settings._name + "/" + path;
    return path;
  }
  // An unknown name never enters the loop and so gives 1, the same as no group at all.
  float Gain(std::string_view name) const {
    float gain = 1.0f;
    for (int at = IndexOf(name); at >= 0; at = groups[at].parent) gain *= DecibelsToGain(groups[at].decibels);
    return gain;
  }
};

}  // namespace detail

namespace {
float ClampDecibels(float decibels) {
  // NaN is caught first because std::clamp would pass it through.
  return std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
}
}  // namespace

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // NaN is silent too
  // Twenty decibels are a factor of ten in amplitude: -20 dB gives 0.1, -6 dB about 0.5 and the
  // +20 dB cap 10.
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, std::string name)
    : mixer_(std::move(mixer)), name_(std::move(name)) {}

AudioMixerGroup::AudioMixerGroup(std::shared_ptr<detail::MixerTree> tree, std::string name)
    : name_(std::move(name)), tree_(std::move(tree)) {}

// Handles made from a mixer pick up its tree on first use, since the mixer may not have built it
// yet; handles found in code are given the tree directly. Null means an empty handle.
const std::shared_ptr<detail::MixerTree>& AudioMixerGroup::Tree() const {
  if (!tree_ && mixer_) {
    mixer_->Tree();
    tree_ = mixer_->tree_;
  }
  return tree_;
}

AudioMixerGroup::operator bool() const { return Tree() != nullptr; }

float AudioMixerGroup::Gain() const { return Tree() ? tree_->Gain(name_) : 1.0f; }

void AudioMixerGroup::Reflect(FieldVisitor& v) {
  v.Field("_mixer", mixer_);
  v.Field("_group", name_);
}

void AudioMixer::GroupSettings::Reflect(FieldVisitor& v) {
  v.Field("_name", _name);
  v.Field("_parent", _parent);
  v.Field("_volume", _volume);
  v.Field("_exposedVolume", _exposedVolume);
}

void AudioMixer::Reflect(FieldVisitor& v) {
  DataAsset::Reflect(v);
  v.Field("_groups", _groups);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string masterParameter) {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->_groups.push_back({"Master", "", 0.0f, std::move(masterParameter)});
  return mixer;
}

// Builds the tree from the authored groups once and returns the same one afterwards. Bad input is
// logged and repaired, so the result has at least one group, with the root at index 0.
detail::MixerTree& AudioMixer::Tree() const {
  if (tree_) return *tree_;
  tree_ = std::make_shared<detail::MixerTree>();
  auto& groups = tree_->groups;
  const std::string where = "Audio mixer \"" + ResourcePath() + "\"";
  if (_groups.empty()) {
    LogError(where + ": no groups; using a lone \"Master\"");
    groups.push_back({{"Master", "", 0.0f, ""}, -1, 0.0f});
    return *tree_;
  }
  for (size_t i = 0; i < _groups.size(); ++i) {
    detail::MixerTree::Group group{_groups[i], -1, ClampDecibels(_groups[i]._volume)};
    if (i > 0) {
      // Parents come first, which also rules out cycles.
      const int parent = tree_->IndexOf(group.settings._parent);
      if (parent < 0) {
        LogError(where + ": group \"" + group.settings._name + "\" names parent \"" + group.settings._parent +
                 "\", which is not listed before it; put under the root");
      }
      // An unknown parent is -1 and becomes 0, the root.
      group.parent = std::max(parent, 0);
    } else if (!group.settings._parent.empty()) {
      LogError(where + ": the first group is the root and has no parent; \"" + group.settings._parent + "\" ignored");
    }
    groups.push_back(std::move(group));
  }
  return *tree_;
}

int AudioMixer::ExposedIndex(std::string_view parameter) const {
  // Comes before any return, so that callers can use tree_ directly once they have an index.
  const auto& groups = Tree().groups;
  // Groups that are not exposed have an empty parameter name, so an empty search would otherwise
  // match one of them.
  if (parameter.empty()) return -1;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].settings._exposedVolume == parameter) return static_cast<int>(i);
  }
  return -1;
}

AudioMixerGroup AudioMixer::AddGroup(std::string name, const AudioMixerGroup& parent, std::string exposedVolume) {
  detail::MixerTree& tree = Tree();
  int parentIndex = 0;
  if (parent) {
    // Comparing tree pointers rejects a group of another mixer even when its name also exists
    // here.
    parentIndex = parent.Tree() == tree_ ? tree.IndexOf(parent.Name()) : -1;
    if (parentIndex < 0) {
      LogError("Audio mixer \"" + ResourcePath() + "\": parent group \"" + parent.Name() +
               "\" is not in this mixer; put under the root");
      parentIndex = 0;
    }
  }
  // Copies the parent's name before either list grows, as growing may move the groups it is read
  // from.
  GroupSettings settings{name, tree.groups[parentIndex].settings._name, 0.0f, std::move(exposedVolume)};
  // The new group goes into the reflected list as well as the live tree, so both know about it.
  _groups.push_back(settings);
  tree.groups.push_back({std::move(settings), parentIndex, 0.0f});
  return AudioMixerGroup(tree_, std::move(name));
}

AudioMixerGroup AudioMixer::Root() {
  const std::string& name = Tree().groups.front().settings._name;
  return AudioMixerGroup(tree_, name);
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view path) {
  const detail::MixerTree& tree = Tree();
  std::vector<AudioMixerGroup> found;
  for (size_t i = 0; i < tree.groups.size(); ++i) {
    // "Music" matches by name and "Master/Music" by full path; the || keeps a root that matches
    // both ways from being added twice.
    if (tree.groups[i].settings._name == path || tree.PathOf(static_cast<int>(i)) == path) {
      found.push_back(AudioMixerGroup(tree_, tree.groups[i].settings._name));
    }
  }
  return found;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const int index = ExposedIndex(parameter);
  if (index < 0) {
    LogWarning("Audio mixer \"" + ResourcePath() + "\": no exposed parameter \"" + std::string(parameter) + "\"");
    return false;
  }
  // The authored volume in settings stays as it is.
  tree_->groups[index].decibels = ClampDecibels(decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const int index = ExposedIndex(parameter);
  if (index < 0) return false;
  decibels = tree_->groups[index].decibels;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const int index = ExposedIndex(parameter);
  if (index < 0) return false;
  tree_->groups[index].decibels = ClampDecibels(tree_->groups[index].settings._volume);
  return true;
}

}  // namespace engine
