/*
 * Finds a clip's sample file and reads its header when the path or the info is first asked for,
 * then keeps the answer. FilePath() and Info() both go through Probe() before touching the cached
 * fields.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioClip, DataAsset)

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string file) {
  auto clip = std::make_shared<AudioClip>();
  clip->SetResourcePath(std::filesystem::path(file).replace_extension().string());
  clip->file_ = std::move(file);
  return clip;
}

const std::string& AudioClip::FilePath() const {
  Probe();
  return file_;
}

const AudioFileInfo* AudioClip::Info() const {
  Probe();
  return info_ ? &*info_ : nullptr;
}

void AudioClip::Probe() const {
  if (probed_) return;
  // Set before the search, so a failure is logged once and not tried again.
  probed_ = true;
  // FromFile() has already set the path, so such a clip skips the search.
  if (file_.empty()) {
    const Resources* resources = Resources::TryCurrent();
    const std::string base = (resources ? resources->ResourcesPath() + "/" : std::string()) + ResourcePath();
    std::error_code error;
    // A .wav wins when both files exist.
    for (const char* extension : {".wav", ".ogg"}) {
      if (std::filesystem::is_regular_file(base + extension, error)) {
        file_ = base + extension;
        break;
      }
    }
    if (file_.empty()) {
      LogError("Missing sound file for clip \"" + ResourcePath() + "\": no " + base + ".wav or .ogg");
      return;
    }
  }
  std::string why;
  info_ = ReadAudioFileInfo(file_, why);
  if (!info_) LogError("Unreadable sound file " + file_ + " for clip \"" + ResourcePath() + "\": " + why);
}

}  // namespace engine
