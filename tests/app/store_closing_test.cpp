/*
 * Opens two settings stores and two desktop services on one temp folder, writes to each, closes
 * them all in one call and then looks at what is on disk. The folder is listed before anything is
 * opened again, so the listing shows what closing left and not what a reader might add. Settings,
 * native prefs and events are then read back through new handles.
 */
#include "app/store_closing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "sdk/desktop/desktop_analytics.h"
#include "sdk/desktop/desktop_notifications.h"
#include "sdk/desktop/desktop_services.h"
#include "tests/sdk/temp_dir.h"

namespace {

// Closing at exit keeps what the last frame wrote and did not save yet, in every one of the four
// files, and folds each log into its file: the folder holds the four files alone.
TEST(StoreClosingTest, TheFourFilesCloseTogetherWithTheLastWritesInThem) {
    sdktest::TempDir dir;
    std::string error;
    auto platform = app::OpenPlatform(dir.Path(), &error);
    ASSERT_NE(platform, nullptr) << error;
    sdk::desktop::DesktopOptions options;
    options.dataDir = dir.Path();
    sdk::Services services = sdk::desktop::MakeServices(options);

    platform->settings->SetInt("Level", 7);
    platform->nativePrefs->SetString("IABTCF_gdprApplies", "1");
    services.analytics->LogEvent("last_frame", {});
    services.notifications->RegisterChannel({"daily", "Daily", sdk::Importance::High, "d"});
    // One write is still held in memory here, so the value read back below can only come from the
    // close having saved it.
    ASSERT_EQ(platform->settings->Unsaved(), 1u);

    app::CloseStoresTogether(*platform, services);
    // Closing empties the caller's own pointers, so none of the four can be used afterwards.
    EXPECT_EQ(platform->settings, nullptr);
    EXPECT_EQ(platform->nativePrefs, nullptr);
    EXPECT_EQ(services.analytics, nullptr);
    EXPECT_EQ(services.notifications, nullptr);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. A journal left beside a database would show up as
    // an extra name.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.db", "native_prefs.db",
                                               "notifications.db", "settings.db"}));

    auto settings = engine::SqliteSettings::OpenReadOnly((dir / "settings.db").string(), &error);
    ASSERT_NE(settings, nullptr) << error;
    EXPECT_EQ(settings->GetInt("Level"), 7);
    auto prefs = engine::SqliteSettings::OpenReadOnly((dir / "native_prefs.db").string(), &error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_EQ(prefs->GetString("IABTCF_gdprApplies"), "1");
    std::ostringstream events;
    EXPECT_TRUE(sdk::desktop::DumpEvents(dir / "analytics.db", events));
    EXPECT_EQ(events.str(), "{\"name\":\"last_frame\",\"params\":{}}\n");
}

}  // namespace
