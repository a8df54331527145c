// What the consent flags make of a first headless run: the stored consent state, the consent
// events, the string in the platform's preferences and whether the advert SDK started.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/settings/sqlite_settings.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::ProgramRun;

// One set of flags and what a first run with them must leave behind. An empty optional means that
// the key must be absent, which differs from a stored zero or an empty string.
struct FlagCase {
    const char* name;
    std::vector<std::string> flags;
    std::optional<int> consentAfter;  // none: never stored
    std::vector<std::string> events;  // the consent events, in order
    std::optional<std::string> storedString;
    bool sdkStarted;
    int nobodyLines;  // "CONSENT: nobody can answer ..." lines
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentBinaryTest : public ::testing::TestWithParam<FlagCase> {
  protected:
    // Each call uses the same data folder, so the dump runs read what the first run saved. The
    // fixture is built anew for each case, which keeps every first run a first one.
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        return testsupport::RunQuillory(args, folder.Path().string());
    }

    quillory_test::TempFolder folder;
};

TEST_P(ConsentBinaryTest, AFirstRunSettlesConsentAsTheFlagsSay) {
    const FlagCase& c = GetParam();
    std::vector<std::string> args = {"--headless", "--run-seconds", "2"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    ProgramRun run = Run(args);
    // A failed run stops the test here, since its save and events would say nothing about the
    // flags.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("CONSENT: nobody can answer"), c.nobodyLines) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("ADS: started"), c.sdkStarted ? 1 : 0) << run.err;

    ProgramRun dump = Run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    nlohmann::json save = nlohmann::json::parse(dump.out);
    if (c.consentAfter) {
        EXPECT_EQ(save["CMPConsent"], *c.consentAfter);
    } else {
        // Absence is tested with contains because indexing a non-const JSON object with a missing
        // key would insert a null.
        EXPECT_FALSE(save.contains("CMPConsent"));
    }
    std::vector<std::string> events;
    for (const std::string& line : Run({"--dump-events"}).OutLines()) {
        std::string name = nlohmann::json::parse(line)["name"];
        // rfind from position 0 can match only at the start, so this keeps names that begin with
        // "consent_". The vector comparison below then checks their order and number as well.
        if (name.rfind("consent_", 0) == 0) events.push_back(name);
    }
    EXPECT_EQ(events, c.events);

    std::string error;
    // The consent string is in a database of its own, not in the dumped save, so it is opened
    // directly once the program's runs have ended.
    auto prefs = engine::SqliteSettings::Open(folder.File("data/native_prefs.db"), &error);
    ASSERT_TRUE(prefs) << error;
    if (c.storedString) {
        EXPECT_EQ(prefs->GetString("IABTCF_AddtlConsent"), *c.storedString);
    } else {
        EXPECT_FALSE(prefs->HasKey("IABTCF_AddtlConsent"));
    }
}

// The stored string and the consent state are checked apart because they can disagree: on "iOS"
// the accepted string is written, yet the state is 2, no event is logged and the adverts stay off.
// Offline, neither is stored and the adverts still start. Between accepting and declining, 89,
// 2072 and 70 move from before "~dv." to after it.
INSTANTIATE_TEST_SUITE_P(
    Flags, ConsentBinaryTest,
    ::testing::Values(
        FlagCase{
            "nobody_to_answer_stands_outside", {}, 1, {"consent_outside"}, std::nullopt, true, 1},
        FlagCase{"accept",
                 {"--consent", "accept"},
                 1,
                 {"consent_click"},
                 "2~89.2072.70~dv.1205.2253",
                 true,
                 0},
        FlagCase{"decline",
                 {"--consent", "decline"},
                 2,
                 {"consent_dont_click"},
                 "2~~dv.89.2072.70.1205.2253",
                 false,
                 0},
        FlagCase{"autoplay_answers_the_form",
                 {"--autoplay"},
                 1,
                 {"consent_click"},
                 "2~89.2072.70~dv.1205.2253",
                 true,
                 0},
        FlagCase{"another_platform_never_consents",
                 {"--consent", "accept", "--platform", "iOS"},
                 2,
                 {},
                 "2~89.2072.70~dv.1205.2253",
                 false,
                 0},
        FlagCase{"offline_the_update_fails_and_adverts_start_anyway",
                 {"--offline"},
                 std::nullopt,
                 {},
                 std::nullopt,
                 true,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
