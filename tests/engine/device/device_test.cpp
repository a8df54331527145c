/*
 * Checks the device's starting state, the form of freshly made ids, and the stored advertising id.
 * That id is generated on the first read, written to the settings, and returned from there
 * afterwards.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/settings/memory_settings.h"

namespace {

TEST(DeviceTest, StartsAsAReachableDesktopWithNoAdvertisingId) {
    engine::Device device;
    EXPECT_TRUE(device.IsNetworkReachable());
    EXPECT_EQ(device.Platform(), "Desktop");
    EXPECT_EQ(device.AdvertisingId(), "");
    device.SetNetworkReachable(false);
    EXPECT_FALSE(device.IsNetworkReachable());
}

TEST(DeviceTest, MadeIdsAreRandomVersionFourUuids) {
    // The fixed 4 opening the third group is the UUID version; 8, 9, a or b opening the fourth is
    // the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string a = engine::MakeUuidV4();
    const std::string b = engine::MakeUuidV4();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_TRUE(std::regex_match(b, form)) << b;
    EXPECT_NE(a, b);
}

TEST(DeviceTest, AdvertisingIdIsMadeOnceAndThenReadFromTheStore) {
    engine::MemorySettings prefs;
    const std::string first = engine::StoredAdvertisingId(prefs);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(prefs.GetString(engine::kAdvertisingIdKey), first);
    EXPECT_EQ(engine::StoredAdvertisingId(prefs), first);

    // The key is spelled out here, so changing the constant's text fails this test instead of
    // orphaning saved ids.
    engine::MemorySettings given;
    given.SetString("DeviceAdvertisingId", "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(engine::StoredAdvertisingId(given), "00000000-0000-4000-8000-000000000001");
}

}  // namespace
