/*
 * Checks how currency balances are written to disk and read back, including when the file is
 * damaged. A test plays one run of the game as a TestWorld over the fixture's folder, then starts
 * another over the same folder to see what was kept. The helpers reach the same files from outside
 * the game, either through a serializer of their own or as raw bytes. A file must be prepared
 * before the handler's first Instance() call, because the balance is loaded then.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/currencies/premium_money_handler.h"
#include "meta/currencies/resource_handler_creator.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using Olvaren::ResourcesFramework::ResourceHandlerCreator;
using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
using Olvaren::ResourcesFramework::Demo::PremiumMoneyHandler;

// Spelled in bytes on purpose: U+0421 in UTF-8, then the Latin rest.
const std::string kCurrenciesFile = "\xD0\xA1urrenciesData.es3";
// Looks the same on screen as the name above but differs in its first letter, so it names another
// file. The tests use it to show that the game neither writes nor reads it.
const std::string kLatinCurrenciesFile = "CurrenciesData.es3";

// Each run of the game is a fresh TestWorld over the same data folder.
class CurrencyPersistenceTest : public ::testing::Test {
 protected:
  // Builds a new serializer for each call, so the answer comes from the file and not from a
  // handler in memory. Passing -1 as the fallback makes a missing key easy to tell from a saved
  // balance.
  template <class T>
  T OnDisk(const std::string& key, T fallback, const std::string& file = kCurrenciesFile) {
    engine::PosixFileSystem files;
    engine::SaveSerializer reader(folder.Path(), files);
    return reader.Load<T>(key, fallback, file);
  }
  // Writes through the real serializer, so the file has the format the game expects even when a
  // value in it is deliberately wrong.
  void Prepare(const std::function<void(engine::SaveSerializer&)>& write) {
    engine::PosixFileSystem files;
    engine::SaveSerializer writer(folder.Path(), files);
    write(writer);
  }
  std::filesystem::path PathOf(const std::string& name) const { return std::filesystem::path(folder.Path()) / name; }
  // Matches on the file name alone, so a fragment that appears in the folder's own path does not
  // count. The order of the result is unspecified.
  std::vector<std::string> FilesContaining(const std::string& fragment) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(fragment) != std::string::npos) found.push_back(name);
    }
    return found;
  }
  // Goes around the serializer to plant bytes it did not write. The folder is created first
  // because a test may have removed it, and binary mode keeps the bytes as given.
  void WriteRaw(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(folder.Path());
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  static std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Belongs to the fixture, so it outlives each TestWorld made in a test body. That is how a
  // balance gets from one run to the next.
  testing_support::TempFolder folder;
};

TEST_F(CurrencyPersistenceTest, EveryChangeIsOnDiskAtOnceAndThereNextRun) {
  {
    testing_support::TestWorld run(1, folder.Path());
    MainMoneyHandler& coins = MainMoneyHandler::Instance();
    std::vector<int32_t> onDiskWhenTold;
    // Reads the file at the moment the event arrives. If saving came after the event, the first
    // entry would be -1 and the second 40, not 40 and 25.
    coins.UpdateBalance.Add([&](Olvaren::ResourcesFramework::CurrencyUpdateData) {
      onDiskWhenTold.push_back(OnDisk<int32_t>("CURRENCY_MAIN", -1));
    });
    coins.AddResource(40);
    PremiumMoneyHandler::Instance().AddResource(3);
    EXPECT_EQ(OnDisk<int32_t>("CURRENCY_MAIN", -1), 40);
    EXPECT_EQ(OnDisk<int32_t>("CURRENCY_PREMIUM", -1), 3);

    ASSERT_TRUE(coins.TrySpend(15));
    EXPECT_EQ(onDiskWhenTold, (std::vector<int32_t>{40, 25}));  // saved before the listeners hear of it
    // The run ends without a pause, as a crash or a killed process would end it.
  }
  EXPECT_TRUE(std::filesystem::exists(PathOf(kCurrenciesFile)));
  EXPECT_FALSE(std::filesystem::exists(PathOf(kLatinCurrenciesFile)));

  // The first world was destroyed at the end of the block above, so these balances can only have
  // come from the file.
  testing_support::TestWorld next(1, folder.Path());
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 25);
  EXPECT_EQ(PremiumMoneyHandler::Instance().Balance(), 3);
}

TEST_F(CurrencyPersistenceTest, APauseSavesTheBalanceToo) {
  testing_support::TestWorld run(1, folder.Path());
  const int32_t start = MainMoneyHandler::Instance().Balance();
  EXPECT_FALSE(std::filesystem::exists(PathOf(kCurrenciesFile)));  // merely reading writes nothing

  // No amount has changed, so the file that appears now was written by the pause alone.
  run.GetEngine().SetApplicationPaused(true);
  EXPECT_EQ(OnDisk<int32_t>("CURRENCY_MAIN", -1), start);
}

TEST_F(CurrencyPersistenceTest, OnlyTheCyrillicFileNameIsRead) {
  // 999 sits in the file with the Latin name and must be ignored. 77 sits in the right file and
  // shows that loading works in the same run, so the default for coins is not just the result of a
  // failed read.
  Prepare([](engine::SaveSerializer& saves) {
    saves.Save<int32_t>("CURRENCY_MAIN", 999, kLatinCurrenciesFile);
    saves.Save<int32_t>("CURRENCY_PREMIUM", 77, kCurrenciesFile);
  });
  testing_support::TestWorld run(1, folder.Path());
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), MainMoneyHandler::Instance().CurrencyData().defaultValue);
  EXPECT_EQ(PremiumMoneyHandler::Instance().Balance(), 77);
}

TEST_F(CurrencyPersistenceTest, AnUnreadableBalanceFallsBackToTheDefaultWithTheSerializersError) {
  struct Case {
    const char* name;
    // Called once the folder is empty and before the world exists, so the handler's first load
    // meets the damage.
    std::function<void()> spoil;
    const char* logged;
  };
  // The last two files are well formed and only the value is unfit: a string, and 5,000,000,000,
  // which is above the int32 maximum of 2,147,483,647. Those errors name the key, while the
  // garbage file is reported as a whole.
  const Case cases[] = {
      {"garbage file", [&] { WriteRaw(kCurrenciesFile, "not a save file at all"); }, "can't be read"},
      {"wrong type",
       [&] { Prepare([](engine::SaveSerializer& s) { s.Save<std::string>("CURRENCY_MAIN", "lots", kCurrenciesFile); }); },
       "key 'CURRENCY_MAIN'"},
      {"beyond int32",
       [&] { Prepare([](engine::SaveSerializer& s) { s.Save<int64_t>("CURRENCY_MAIN", 5'000'000'000, kCurrenciesFile); }); },
       "key 'CURRENCY_MAIN'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left behind, including files set aside or backed up, so that
    // nothing can stand in for the damaged file.
    std::filesystem::remove_all(folder.Path());
    c.spoil();
    testing_support::TestWorld run(1, folder.Path());
    testing_support::ScopedLogCapture log;
    MainMoneyHandler& coins = MainMoneyHandler::Instance();
    EXPECT_EQ(coins.Balance(), coins.CurrencyData().defaultValue);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(CurrencyPersistenceTest, ACorruptFileIsSetAsideAndTheBalanceStartsFromTheDefault) {
  const std::string garbage = "torn write";
  WriteRaw(kCurrenciesFile, garbage);
  // Kept outside the block because the next run's expected balance is worked out from it.
  int32_t start = 0;
  {
    testing_support::TestWorld run(1, folder.Path());
    testing_support::ScopedLogCapture log;
    MainMoneyHandler& coins = MainMoneyHandler::Instance();
    start = coins.CurrencyData().defaultValue;
    EXPECT_EQ(coins.Balance(), start);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("can't be read"));
    // Renamed, not deleted, and already out of the way before anything is saved.
    EXPECT_FALSE(std::filesystem::exists(PathOf(kCurrenciesFile)));
    ASSERT_EQ(FilesContaining(".corrupt-").size(), 1u);

    coins.AddResource(8);
    // Still the one error from loading: with the bad file out of the way, saving starts a new one
    // without complaint.
    EXPECT_EQ(log.Errors(), 1);
  }
  const auto aside = FilesContaining(".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // The damaged bytes must survive the later save unchanged, so that they can still be examined.
  EXPECT_EQ(ReadRaw(PathOf(aside[0])), garbage);

  testing_support::TestWorld next(1, folder.Path());
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), start + 8);
}

TEST_F(CurrencyPersistenceTest, ADamagedPrimaryIsRecoveredFromItsBackup) {
  {
    testing_support::TestWorld run(1, folder.Path());
    MainMoneyHandler::Instance().AddResource(10);
    MainMoneyHandler::Instance().AddResource(10);  // primary 20, backup 10
  }
  // Spoiled after the run has ended, and only the main file; the backup still holds the balance
  // before the last change.
  WriteRaw(kCurrenciesFile, "bit rot");

  testing_support::TestWorld run(1, folder.Path());
  testing_support::ScopedLogCapture log;
  // Recovery goes back one save, from 20 to 10, so the latest change is lost but not the whole
  // balance. That is logged as a warning and not as an error.
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 10);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(FilesContaining(".corrupt-").size(), 1u);
}

TEST_F(CurrencyPersistenceTest, AHandlerThatNeverLoadedDoesNotSaveOverTheBalance) {
  Prepare([](engine::SaveSerializer& saves) { saves.Save<int32_t>("CURRENCY_MAIN", 55, kCurrenciesFile); });
  testing_support::TestWorld run(1, folder.Path());
  // GetHandler adds the component without loading its balance, so it reads 0 while the file says
  // 55. Saving in this state would wipe out the player's balance.
  MainMoneyHandler& bare = ResourceHandlerCreator::GetHandler<MainMoneyHandler>();
  EXPECT_EQ(bare.Balance(), 0);

  run.GetEngine().SetApplicationPaused(true);
  EXPECT_EQ(OnDisk<int32_t>("CURRENCY_MAIN", -1), 55);
  // Saving over an existing file leaves a backup, as the recovery test relies on, so its absence
  // proves more than the unchanged 55 does.
  EXPECT_FALSE(std::filesystem::exists(PathOf(kCurrenciesFile + ".bak")));  // no write happened at all

  run.GetEngine().SetApplicationPaused(false);
  // Asking through Instance() does load the balance, so the saved 55 appears once the handler is
  // reached that way.
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 55);
}

}  // namespace
