/*
 * Covers the sound generator and the readers that extract format and length from WAV and Ogg
 * bytes. Generated sounds are rendered in memory, parsed back and compared with the raw bytes,
 * then written to a temporary folder to see which files get rewritten. The reader tests build
 * small byte streams by hand, so each malformed case differs from a valid file in a known place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_file_info.h"
#include "support/test_world.h"
#include "tools/sounds/recipes.h"
#include "tools/sounds/sound_files.h"
#include "tools/sounds/wav_writer.h"

namespace {

// Opened as binary so no byte is translated on the way in. A file that cannot be opened gives an
// empty vector.
std::vector<uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // Little-endian, lowest byte first. The top byte is widened to unsigned before the shift, since
  // a value of 128 or more would not fit a signed int after moving 24 bits. The caller must make
  // sure four bytes exist from at onwards.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(SoundGenerator, EveryRecipeRendersTheSameBytesIntoAValidWav) {
  for (const sounds::Recipe& recipe : sounds::Recipes()) {
    SCOPED_TRACE(std::string(recipe.name));
    const std::vector<uint8_t> first = sounds::RenderWav(recipe.name);
    // Rendering twice must give identical bytes, because unchanged sounds are recognised on a
    // later run.
    EXPECT_EQ(sounds::RenderWav(recipe.name), first);

    std::string error;
    const auto info = engine::ReadWavInfo(first, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frequency, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    // The RIFF size field at offset 4 leaves out the 8 bytes made up of the tag and the field
    // itself.
    EXPECT_EQ(U32(first, 4), first.size() - 8);
    // A mono 16-bit frame takes 2 bytes, and the samples follow a 44-byte header.
    EXPECT_EQ(static_cast<size_t>(info->frames) * 2 + 44, first.size());
    EXPECT_GT(info->Seconds(), 0.03f);
    EXPECT_LT(info->Seconds(), 10.0f);

    // Heard, and not clipped flat.
    int peak = 0;
    for (size_t at = 44; at + 1 < first.size(); at += 2) {
      // Joins two little-endian bytes and casts to int16_t to get the sign back; without the cast,
      // negative samples would read as large positive ones.
      peak = std::max(peak, std::abs(static_cast<int16_t>(first[at] | (first[at + 1] << 8))));
    }
    EXPECT_GT(peak, 10000);
    // 32767 is the largest 16-bit sample, so a peak below it means no sample reached the limit.
    EXPECT_LT(peak, 32767);
  }
  // An unknown recipe name gives no bytes at all.
  EXPECT_TRUE(sounds::RenderWav("NoSuchSound").empty());
}

TEST(SoundGenerator, RewritesOnlyWhatChanged) {
  testing_support::TempFolder folder;
  const std::string sounds = folder.Path() + "/Sounds";
  const sounds::WriteReport first = sounds::WriteSounds(sounds);
  ASSERT_EQ(first.error, "");
  // Two files per recipe: the .wav and the .json asset beside it.
  EXPECT_EQ(first.written, static_cast<int>(sounds::Recipes().size()) * 2);

  const std::string coin = sounds + "/CoinPickup.wav";
  // Spoils one file out of the set, so the second run should write that one and count the rest as
  // unchanged.
  std::ofstream(coin, std::ios::binary | std::ios::trunc) << "stale";
  const sounds::WriteReport second = sounds::WriteSounds(sounds);
  EXPECT_EQ(second.written, 1);
  EXPECT_EQ(second.unchanged, first.written - 1);
  EXPECT_EQ(ReadBytes(coin), sounds::RenderWav("CoinPickup"));
  EXPECT_EQ(ReadBytes(sounds + "/CoinPickup.json").size(), sounds::ClipAssetText().size());

  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
    // Files with .tmp in their path must not remain once writing is done.
    if (entry.path().string().find(".tmp") != std::string::npos) leftovers.push_back(entry.path());
  }
  EXPECT_TRUE(leftovers.empty());
}

TEST(SoundGenerator, ReportsAFolderItCannotWrite) {
  testing_support::TempFolder folder;
  const std::string blocker = folder.Path() + "/file";
  // A plain file stands where a parent folder is needed, so the Sounds folder cannot be created
  // below it.
  std::ofstream(blocker) << "x";
  const sounds::WriteReport report = sounds::WriteSounds(blocker + "/Sounds");
  EXPECT_NE(report.error.find(blocker), std::string::npos);
  EXPECT_EQ(report.written, 0);
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(AudioFileInfo, RejectsMalformedWavs) {
  // 100 silent frames of 2 bytes after a 44-byte header, 244 bytes in total.
  const std::vector<uint8_t> good = sounds::EncodeWav(std::vector<float>(100, 0.0f), 22050);
  // Overwrites bytes of a copy in place without changing its length, so the patch has to fit
  // inside the file.
  auto with = [&](size_t at, std::string_view patch) {
    std::vector<uint8_t> bytes = good;
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // Offsets follow the WAV layout: 8 the WAVE tag, 12 the fmt tag, 20 the format code (0x55 is
  // 85), 22 the channel count, 40 the data size. Patches containing zero bytes pass an explicit
  // length, as a string_view made from a bare literal ends at the first zero. The size patch
  // therefore changes three bytes, and the fourth is already 0, giving 16777215 where 200 bytes
  // exist. Keeping 36 bytes leaves the RIFF header (12) and the fmt chunk (24).
  const Case cases[] = {
      {"empty", {}, "not a RIFF"},
      {"not wave", with(8, "AVI "), "not a RIFF"},
      {"compressed", with(20, std::string_view("\x55\0", 2)), "unsupported sample format 85"},
      {"no channels", with(22, std::string_view("\0\0", 2)), "inconsistent"},
      {"data before fmt", with(12, "data"), "data chunk before"},
      {"data runs past the end", with(40, "\xff\xff\xff\x00"), "past the end"},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
      {"unknown chunk only", Bytes(std::string_view("RIFF\x0c\0\0\0WAVEjunk\0\0\0\0", 20)), "no fmt chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::ReadWavInfo(c.bytes, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  const auto info = engine::ReadWavInfo(good, error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 100);
}

// An Ogg page: header, one segment per 255 bytes of body.
std::vector<uint8_t> OggPage(uint64_t granule, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> page = Bytes("OggS");
  page.push_back(0);  // version
  page.push_back(0);  // flags
  // The granule position is stored as 64 bits, lowest byte first; in Vorbis it counts the samples
  // up to the end of the page.
  for (int i = 0; i < 8; ++i) page.push_back(static_cast<uint8_t>(granule >> (8 * i)));
  page.insert(page.end(), 12, 0);  // serial, sequence, checksum
  page.push_back(1);
  // A single length byte describes the whole body, so the body must stay under 255 bytes; the
  // largest one here has 40.
  page.push_back(static_cast<uint8_t>(body.size()));
  page.insert(page.end(), body.begin(), body.end());
  return page;
}

TEST(AudioFileInfo, ReadsOggLengthFromTheLastPage) {
  // Packet type, "vorbis", version 0, stereo, 44100 Hz, then the rest of the header.
  std::vector<uint8_t> identification = Bytes(std::string_view("\x01vorbis\0\0\0\0\x02\x44\xac\0\0", 16));
  // The 16 bytes so far end in the sample rate, 44 ac 00 00, which is 0xac44 or 44100. Zeros fill
  // the header up to its 30 bytes.
  identification.resize(30, 0);
  std::vector<uint8_t> stream = OggPage(0, identification);
  const std::vector<uint8_t> middle = OggPage(44100, std::vector<uint8_t>(40, 7));
  const std::vector<uint8_t> last = OggPage(66150, std::vector<uint8_t>(40, 7));
  stream.insert(stream.end(), middle.begin(), middle.end());
  stream.insert(stream.end(), last.begin(), last.end());

  std::string error;
  const auto info = engine::ReadOggInfo(stream, error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->frequency, 44100);
  // 66150 / 44100 = 1.5 seconds. Stopping at the middle page would give 1.0, so this shows that
  // the last page decides.
  EXPECT_FLOAT_EQ(info->Seconds(), 1.5f);

  // The page itself is well formed, but its first packet does not carry the vorbis tag.
  EXPECT_FALSE(engine::ReadOggInfo(OggPage(0, Bytes("\x01opus-ish-header-bytes")), error));
  EXPECT_NE(error.find("not an Ogg Vorbis"), std::string::npos);
  EXPECT_FALSE(engine::ReadOggInfo(Bytes("RIFF"), error));
}

}  // namespace
