// Behaviour both stores share. Every check runs on the live store and, for the on-disk store,
// again on a fresh open of its file, so the cache and the disk cannot drift apart.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/settings/memory_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using engine::Settings;

struct MemoryStore {
    // Decides whether ExpectEverywhere reopens the store, and which name the test suite gets.
    static constexpr bool kPersists = false;
    static std::unique_ptr<Settings> Open(const std::string&) {
        return std::make_unique<engine::MemorySettings>();
    }
};

struct SqliteStore {
    static constexpr bool kPersists = true;
    static std::unique_ptr<Settings> Open(const std::string& path) {
        std::string error;
        auto store = engine::SqliteSettings::Open(path, &error);
        // A non-fatal check, because ASSERT macros cannot be used in a function that returns a
        // value; a null store goes back to the caller.
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
};

template <typename Store>
class SettingsStoreTest : public ::testing::Test {
  protected:
    Settings& Live() { return *store; }

    // Runs the checks on the live store, then on a reopened one when the store persists.
    void ExpectEverywhere(const std::function<void(const Settings&)>& checks) {
        {
            SCOPED_TRACE("live store");
            checks(*store);
        }
        if (!Store::kPersists) return;
        // The old store has to close before the file is opened again. These tests never flush, so
        // their writes reach the file through this close, and an open made earlier would miss
        // them.
        store.reset();
        store = Store::Open(path);
        ASSERT_NE(store, nullptr);
        SCOPED_TRACE("reopened store");
        checks(*store);
    }

  private:
    // The order of these three members matters: the path needs the folder and the store needs the
    // path. Destruction runs backwards, so the store closes before the folder object goes.
    quillory_test::TempFolder folder;
    std::string path = folder.File("settings.db");
    std::unique_ptr<Settings> store = Store::Open(path);
};

using StoreTypes = ::testing::Types<MemoryStore, SqliteStore>;
class StoreNames {
  public:
    template <typename T>
    static std::string GetName(int) {
        return T::kPersists ? "Sqlite" : "Memory";
    }
};
TYPED_TEST_SUITE(SettingsStoreTest, StoreTypes, StoreNames);

TYPED_TEST(SettingsStoreTest, AbsentKeysReadZeroEmptyOrTheGivenDefault) {
    // The this-> is needed in typed tests: the fixture is a template base, whose members are not
    // found by plain name.
    this->ExpectEverywhere([](const Settings& s) {
        EXPECT_EQ(s.GetInt("Gold"), 0);
        EXPECT_EQ(s.GetInt("Gold", 7), 7);
        EXPECT_EQ(s.GetString("TimeDailyReward"), "");
        EXPECT_EQ(s.GetString("TimeDailyReward", "never"), "never");
        EXPECT_FALSE(s.HasKey("Gold"));
        // Comes after the reads with defaults, so it also shows that asking for an absent key does
        // not create it.
        EXPECT_TRUE(s.All().empty());
    });
}

TYPED_TEST(SettingsStoreTest, KindsAreSeparateAndALaterWriteChangesTheKind) {
    Settings& s = this->Live();
    s.SetInt("Sound", 1);
    s.SetString("PlayerData", "{\"gold\":5}");
    // Music is written first as the number 0 and then as text, so afterwards a number read must
    // give the default -1 and not the old 0.
    s.SetInt("Music", 0);
    s.SetString("Music", "off");
    this->ExpectEverywhere([](const Settings& s) {
        EXPECT_EQ(s.GetString("Sound", "none"), "none");
        EXPECT_EQ(s.GetInt("PlayerData", -1), -1);
        EXPECT_EQ(s.GetString("PlayerData"), "{\"gold\":5}");
        EXPECT_EQ(s.GetInt("Music", -1), -1);
        EXPECT_EQ(s.GetString("Music"), "off");
        EXPECT_TRUE(s.HasKey("Sound"));
    });
}

TYPED_TEST(SettingsStoreTest, OverwriteKeepsTheLastValueExactly) {
    Settings& s = this->Live();
    s.SetInt("Gold", 100);
    s.SetInt("Gold", 250);
    // The two ends of the int range show that the value is neither narrowed nor changed in sign on
    // its way through the file.
    s.SetInt("Low", INT_MIN);
    s.SetInt("High", INT_MAX);
    s.SetString("Name", "first");
    // Quotes, a semicolon and SQL words must come back as plain text, which fails if a value is
    // ever pasted into a statement.
    s.SetString("Name", "Ünïcødé ✓ 'quoted'; DROP TABLE settings; --");
    s.SetString("Blank", "");
    s.SetString("it's a \"key\"", "x");
    this->ExpectEverywhere([](const Settings& s) {
        EXPECT_EQ(s.GetInt("Gold"), 250);
        EXPECT_EQ(s.GetInt("Low", 1), INT_MIN);
        EXPECT_EQ(s.GetInt("High"), INT_MAX);
        EXPECT_EQ(s.GetString("Name"), "Ünïcødé ✓ 'quoted'; DROP TABLE settings; --");
        EXPECT_TRUE(s.HasKey("Blank"));
        // An empty string is a stored value, so the default is not used, unlike for an absent key.
        EXPECT_EQ(s.GetString("Blank", "default"), "");
        EXPECT_EQ(s.GetString("it's a \"key\""), "x");
        // Six keys from eight writes: the second writes of Gold and Name replace and do not add.
        EXPECT_EQ(s.All().size(), 6u);
    });
}

TYPED_TEST(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    Settings& s = this->Live();
    s.SetInt("Gold", 5);
    s.SetString("Skin", "hat");
    s.DeleteKey("Gold");
    // Deleting a key that was never written must do nothing.
    s.DeleteKey("NeverWritten");
    this->ExpectEverywhere([](const Settings& s) {
        EXPECT_FALSE(s.HasKey("Gold"));
        EXPECT_EQ(s.GetInt("Gold", 3), 3);
        EXPECT_EQ(s.GetString("Skin"), "hat");
    });
}

TYPED_TEST(SettingsStoreTest, DeleteAllEmptiesTheStoreWhichThenTakesNewWrites) {
    Settings& s = this->Live();
    s.SetInt("Gold", 5);
    s.SetString("Skin", "hat");
    s.DeleteAll();
    // Written after the removal, so it must survive it even when both reach the file in one save.
    s.SetInt("Level", 2);
    this->ExpectEverywhere([](const Settings& s) {
        ASSERT_EQ(s.All().size(), 1u);
        EXPECT_EQ(s.GetInt("Level"), 2);
        EXPECT_FALSE(s.HasKey("Skin"));
    });
}

TYPED_TEST(SettingsStoreTest, AllListsEveryEntryOrderedByKey) {
    Settings& s = this->Live();
    // Written out of order on purpose, so a store that listed entries in order of writing would
    // fail.
    s.SetString("b", "bee");
    s.SetInt("a2", 2);
    s.SetInt("a", 1);
    s.SetInt("C", -3);
    this->ExpectEverywhere([](const Settings& s) {
        const auto all = s.All();
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[0].key, "C");  // byte order: upper case first
        EXPECT_TRUE(all[0].isInt);
        EXPECT_EQ(all[0].intValue, -3);
        EXPECT_EQ(all[1].key, "a");
        // A key that is the beginning of another sorts before it, so "a" precedes "a2".
        EXPECT_EQ(all[2].key, "a2");
        EXPECT_EQ(all[3].key, "b");
        EXPECT_FALSE(all[3].isInt);
        EXPECT_EQ(all[3].textValue, "bee");
    });
}

}  // namespace
