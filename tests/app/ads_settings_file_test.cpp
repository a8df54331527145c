/*
 * Checks how the advert settings file is read, first through ReadAdsSettings alone and then
 * through the whole program at start-up. A refused file must give no settings and an error that
 * names the file and, for a bad field, that field. Bad text values contain the word SECRET, so one
 * search of the error shows whether a value leaked into it. The cases also cover paths that can't
 * be read as ordinary files.
 */
#include "app/ads_settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <string>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

// Well-formed values for the "all_three" case: an 86-character key, sixteen lower-case hex digits
// and a 36-character UUID.
const std::string kKey(86, 'K');
constexpr const char* kUnit = "0123456789abcdef";
constexpr const char* kDevice = "3f1c9a52-7d4e-4b8a-9c21-5e6f7a8b9c0d";

struct SettingsCase {
    const char* name;
    std::string text;
    const char* field;  // named in the error; null when the file is good
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsSettingsFileTest : public ::testing::TestWithParam<SettingsCase> {
  protected:
    std::string Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(folder.File("ads.json")) << text;
        return folder.File("ads.json");
    }
    quillory_test::TempFolder folder;
};

TEST_P(AdsSettingsFileTest, EachFieldHasItsFormAndAnErrorNeverShowsAValue) {
    const SettingsCase& c = GetParam();
    std::string error;
    auto settings = app::ReadAdsSettings(Write(c.text), &error);
    // A good file needs only to be accepted; the checks below are for refusals.
    if (!c.field) {
        ASSERT_TRUE(settings) << error;
        return;
    }
    EXPECT_FALSE(settings);
    EXPECT_NE(error.find(folder.File("ads.json")), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
}

// Some bad values have the right length, so that only their characters can be refused: "SECRET "
// and 79 letters make 86, and "SECRET0123456789" makes 16. The unit given as a number has sixteen
// digits too, which leaves its JSON type as the reason.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsSettingsFileTest,
    ::testing::Values(
        SettingsCase{"all_three",
                     R"({"sdk_key":")" + kKey + R"(","rewarded_unit":")" + kUnit +
                         R"(","test_devices":[")" + kDevice + R"("]})",
                     nullptr},
        SettingsCase{"none", "{}", nullptr},
        SettingsCase{"short_key", R"({"sdk_key":"SECRET-but-short"})", "sdk_key"},
        SettingsCase{"key_with_a_space", R"({"sdk_key":"SECRET )" + std::string(79, 'k') + R"("})",
                     "sdk_key"},
        SettingsCase{"upper_case_unit", R"({"rewarded_unit":"SECRET0123456789"})", "rewarded_unit"},
        SettingsCase{"unit_as_a_number", R"({"rewarded_unit":1234567890123456})", "rewarded_unit"},
        SettingsCase{"device_not_a_uuid", R"({"test_devices":["SECRET-0000"]})", "test_devices"},
        SettingsCase{"devices_not_a_list", R"({"test_devices":"SECRET"})", "test_devices"},
        SettingsCase{"not_json", "SECRET = 1", "JSON object"},
        SettingsCase{"nested_too_deep", R"({"test_devices":[[["SECRET"]]]})", "test_devices"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsSettingsFile, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(app::ReadAdsSettings("/nonexistent/ads.json", &error));
    EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos) << error;
}

// A FIFO used to hold start-up until someone wrote to it.
TEST(AdsSettingsFile, AFileThatIsNoRegularFileIsRefusedNotWaitedOn) {
    quillory_test::TempFolder folder;
    const std::string fifo = folder.File("fifo");
    // Nobody opens the other end of this FIFO, so a reader that simply opened it would block and
    // hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string deep = folder.File("deep.json");
    // The 30000 brackets balance, so the text is valid JSON, and the error expected is about the
    // field rather than the JSON.
    std::ofstream(deep) << "{\"test_devices\": " << std::string(30000, '[')
                        << std::string(30000, ']') << "}";
    const struct {
        std::string path;
        const char* why;
    } files[] = {
        {fifo, "not a regular file"},
        {folder.Path().string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {deep, "\"test_devices\" must hold 36-character UUIDs"},
    };
    for (const auto& f : files) {
        std::string error;
        EXPECT_FALSE(app::ReadAdsSettings(f.path, &error)) << f.path;
        // The whole message is compared, so extra text such as a quoted value would fail too.
        EXPECT_EQ(error, "advert settings " + f.path + ": " + f.why);
    }
}

TEST(AdsSettingsFile, ABadFileStopsStartUpWithTheFieldNamedAndTheValueUnsaid) {
    quillory_test::TempFolder folder;
    std::ofstream(folder.File("ads.json")) << R"({"rewarded_unit":"SECRET"})";
    // If the bad file were accepted, the run would still end after a second, and the exit code
    // would tell.
    testsupport::ProgramRun run =
        testsupport::RunQuillory({"--data-dir", folder.File("data"), "--headless", "--run-seconds",
                                  "1", "--ads-settings", folder.File("ads.json")},
                                 folder.Path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.ErrLinesStartingWith("quillory: advert settings"), 1) << run.err;
    EXPECT_NE(run.err.find("rewarded_unit"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("SECRET"), std::string::npos) << run.err;
}

}  // namespace
