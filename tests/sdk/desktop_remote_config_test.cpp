/*
 * Exercises a remote configuration service that reads its values from a local JSON file and
 * answers through a CallbackQueue some pumps after the request. Values pass through two stages:
 * Fetch reads them, and Activate makes them visible to the getters and Keys. The fixture's online
 * flag plays the network, and failures are checked both as a status and as a line on stderr. Since
 * answers come only from the queue, a test has to pump it before looking at a result.
 */
#include "sdk/desktop/desktop_remote_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/sdk/temp_dir.h"

namespace {

using sdk::FetchStatus;
using sdk::desktop::DesktopRemoteConfig;

class DesktopRemoteConfigTest : public testing::Test {
  protected:
    // Without a file the service is built but its fetches fail. The connection check reads online
    // through this at each call, so a test can go offline after the service is made.
    std::unique_ptr<DesktopRemoteConfig> Make(std::optional<std::filesystem::path> file) {
        return std::make_unique<DesktopRemoteConfig>(
            std::move(file), [this] { return online; }, queue);
    }

    // Fetches and, on success, activates; returns the fetch result and the frame it came in.
    std::optional<sdk::FetchResult> FetchAndActivate(DesktopRemoteConfig& config) {
        // Stays empty if no answer comes within the pumps below, which lets callers tell a missing
        // answer from a failed one.
        std::optional<sdk::FetchResult> result;
        config.Fetch(0, [&](const sdk::FetchResult& r) {
            result = r;
            fetchFrame = queue->Frame();
            if (r.status == FetchStatus::Success) config.Activate([](bool) {});
        });
        // An answer from inside Fetch would call back into a caller that is still in the middle of
        // its request.
        EXPECT_FALSE(result) << "answered inside Fetch";
        EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
        // Five pumps leave room for the fetch's answer and for the activation that the answer
        // itself requests.
        for (int i = 0; i < 5; ++i) queue->Pump();
        return result;
    }

    sdktest::TempDir dir;
    std::shared_ptr<sdk::CallbackQueue> queue = std::make_shared<sdk::CallbackQueue>();
    // Read by the check that Make hands to the service; true unless a test changes it.
    bool online = true;
    std::uint64_t fetchFrame = 0;
};

TEST_F(DesktopRemoteConfigTest, FetchedValuesBecomeReadableOnlyAfterActivation) {
    // Holds one value for each conversion checked below: text, whole number, fraction, bool and
    // text that spells a number.
    auto config = Make(dir.Write("remote.json", R"({"StarCollect": "5,6,7", "InternetOn": 1,
        "CMPConsentReward": 2.9, "Flag": true, "Ratio": 0.25, "Numeric": "42"})"));
    bool activated = false;
    config->Fetch(0, [&](const sdk::FetchResult& r) {
        EXPECT_EQ(r.status, FetchStatus::Success);
        // Frame of the answer. The queue is new, so this counts pumps since the request and can be
        // compared with kAnswerFrames directly.
        fetchFrame = queue->Frame();
        EXPECT_EQ(config->GetString("StarCollect"), "");  // fetched, not active yet
        config->Activate([&](bool a) { activated = a; });
    });
    for (int i = 0; i < 4; ++i) queue->Pump();
    EXPECT_EQ(fetchFrame, static_cast<std::uint64_t>(DesktopRemoteConfig::kAnswerFrames));
    ASSERT_TRUE(activated);
    EXPECT_EQ(config->LastFetchStatus(), FetchStatus::Success);

    EXPECT_EQ(config->GetString("StarCollect"), "5,6,7");
    EXPECT_EQ(config->GetLong("InternetOn"), 1);
    EXPECT_EQ(config->GetString("InternetOn"), "1");
    EXPECT_DOUBLE_EQ(config->GetDouble("CMPConsentReward"), 2.9);
    // Conversion to a whole number drops the fraction: 2.9 gives 2, not 3.
    EXPECT_EQ(config->GetLong("CMPConsentReward"), 2);
    EXPECT_TRUE(config->GetBool("Flag"));
    EXPECT_EQ(config->GetString("Flag"), "true");
    EXPECT_EQ(config->GetString("Ratio"), "0.25");
    EXPECT_EQ(config->GetLong("Numeric"), 42);
    // A key that isn't in the file gives the type's zero value instead of an error.
    EXPECT_EQ(config->GetLong("Undefined"), 0);
    EXPECT_EQ(config->GetString("Undefined"), "");
    EXPECT_FALSE(config->GetBool("Undefined"));
    // Sorted by name, whereas the file starts with StarCollect.
    EXPECT_EQ(config->Keys(), (std::vector<std::string>{"CMPConsentReward", "Flag", "InternetOn",
                                                        "Numeric", "Ratio", "StarCollect"}));

    // Starts as true so that the false expected below can only have come from the callback.
    bool again = true;
    config->Activate([&](bool a) { again = a; });
    queue->Pump();
    EXPECT_FALSE(again) << "nothing new was fetched";
}

struct FailingFetch {
    const char* what;
    const char* fileText;  // null: no file written
    // False makes the service with no path at all, which differs from a path where no file exists.
    bool fileGiven;
    bool online;
    const char* message;  // part of the stderr line
};

// The offline case has a valid file, so only the connection can make it fail. The others are
// online and fail on the file.
TEST_F(DesktopRemoteConfigTest, FetchFailsWithAMessageAndLeavesActiveValuesAlone) {
    const FailingFetch cases[] = {
        {"no file given", nullptr, false, true, "no remote configuration file"},
        {"missing file", nullptr, true, true, "cannot be read"},
        {"invalid JSON", "{\"InternetOn\": ", true, true, "is not valid JSON"},
        {"not an object", "[1, 2]", true, true, "must hold a JSON object"},
        {"offline", "{\"InternetOn\": 1}", true, false, "offline"},
    };
    for (const FailingFetch& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir / "remote.json";
        // The cases share one path, so the file of the case before has to go, or "missing file"
        // could find something to read.
        std::filesystem::remove(path);
        if (c.fileText) dir.Write("remote.json", c.fileText);
        online = c.online;
        auto config = Make(c.fileGiven ? std::optional(path) : std::nullopt);

        testing::internal::CaptureStderr();
        const auto result = FetchAndActivate(*config);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, FetchStatus::Failure);
        EXPECT_EQ(config->LastFetchStatus(), FetchStatus::Failure);
        EXPECT_EQ(err.rfind("REMOTE: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // With no file given there is no path for the message to name.
        if (c.fileGiven) {
            EXPECT_NE(err.find(path.string()), std::string::npos) << err;
        }
        EXPECT_TRUE(config->Keys().empty());
    }
}

// One unusable value doesn't fail the fetch. The array and the null are each reported by key, and
// InternetOn becomes active as usual.
TEST_F(DesktopRemoteConfigTest, ValueOfAnotherTypeLeavesOnlyThatKeyUndefined) {
    auto config = Make(dir.Write("remote.json", R"({"InternetOn": 1, "List": [1], "Gone": null})"));
    testing::internal::CaptureStderr();
    ASSERT_EQ(FetchAndActivate(*config)->status, FetchStatus::Success);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'List'"), std::string::npos) << err;
    EXPECT_NE(err.find("'Gone'"), std::string::npos) << err;
    EXPECT_EQ(config->Keys(), std::vector<std::string>{"InternetOn"});
}

// A FIFO used to block the fetch (and start-up) forever and /dev/zero to fill memory; a value
// nested this deep overflows the stack of whoever prints or copies it.
TEST_F(DesktopRemoteConfigTest, AFileThatIsNoFileOrNestsTooDeepFailsTheFetchAtOnce) {
    const auto fifo = dir / "fifo.json";
    // Nothing ever writes to this FIFO, so a plain open for reading would wait forever. The file
    // type has to be checked before opening.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The column in the expected message follows from the limit. The text before the first
    // bracket, {"InternetOn": with its space, takes 15 columns, and the object itself is level 1.
    // Bracket number 64 is therefore level 65, the first one too deep, and stands in column 15 +
    // 64 = 79.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* what;
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {"FIFO", fifo, fifo.string() + ": not a regular file"},
        {"folder", dir.Path(), dir.Path().string() + ": not a regular file"},
        {"endless device", "/dev/zero", "/dev/zero: not a regular file"},
        {"deep value", dir.Write("deep.json", "{\"InternetOn\": " + deep + "}"),
         (dir / "deep.json").string() + " is nested deeper than 64 levels (line 1, column 79)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = Make(c.path);
        testing::internal::CaptureStderr();
        const auto result = FetchAndActivate(*config);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, FetchStatus::Failure);
        // Compares the whole output, so a second line or a differently worded message would fail
        // too.
        EXPECT_EQ(err, "REMOTE: " + c.message + "\n");
        EXPECT_TRUE(config->Keys().empty());
    }
}

// A key holding a line break used to be printed raw, so the file could add a line of its own.
TEST_F(DesktopRemoteConfigTest, LogLinesCannotBeForgedThroughAKey) {
    auto config = Make(dir.Write(
        "remote.json", R"({"InternetOn": 1, "x\nREMOTE: all values read\u001b[2K": [1]})"));
    testing::internal::CaptureStderr();
    ASSERT_EQ(FetchAndActivate(*config)->status, FetchStatus::Success);
    const std::string err = testing::internal::GetCapturedStderr();
    // Both characters must be shown as visible text, \n and \x1b, which keeps the report on a
    // single line.
    EXPECT_EQ(err, "REMOTE: " + (dir / "remote.json").string() +
                       ": value of 'x\\nREMOTE: all values read\\x1b[2K' is not a number, "
                       "text or bool, key left undefined\n");
}

TEST_F(DesktopRemoteConfigTest, FailedFetchAfterASuccessKeepsTheActiveValues) {
    const auto path = dir.Write("remote.json", R"({"InternetOn": 1})");
    auto config = Make(path);
    ASSERT_EQ(FetchAndActivate(*config)->status, FetchStatus::Success);
    // Takes effect on the existing service, because its check looks at this flag when it is
    // called.
    online = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FetchAndActivate(*config)->status, FetchStatus::Failure);
    testing::internal::GetCapturedStderr();
    // The failed fetch must replace nothing: the value activated by the first fetch is still
    // readable.
    EXPECT_EQ(config->GetLong("InternetOn"), 1);
}

TEST_F(DesktopRemoteConfigTest, CacheLifetimeAnswersFromTheLastSuccessWithoutReading) {
    const auto path = dir.Write("remote.json", R"({"InternetOn": 1})");
    auto config = Make(path);
    ASSERT_EQ(FetchAndActivate(*config)->status, FetchStatus::Success);
    // With the file gone, a success can only come from the values fetched earlier.
    std::filesystem::remove(path);

    std::optional<sdk::FetchResult> cached;
    // A lifetime of 3600 accepts the success from a moment ago. The later fetch with 0 accepts no
    // age, goes to the missing file and fails.
    config->Fetch(3600, [&](const sdk::FetchResult& r) { cached = r; });
    for (int i = 0; i < 3; ++i) queue->Pump();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->status, FetchStatus::Success);

    testing::internal::CaptureStderr();
    EXPECT_EQ(FetchAndActivate(*config)->status, FetchStatus::Failure) << "0 always reads";
    testing::internal::GetCapturedStderr();
}

// The check needs no configuration file, but its answer still comes through the queue and not from
// inside the call.
TEST_F(DesktopRemoteConfigTest, DependencyCheckAnswersAtTheNextPump) {
    auto config = Make(std::nullopt);
    std::optional<sdk::DependencyStatus> status;
    config->CheckDependencies([&](sdk::DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    queue->Pump();
    EXPECT_EQ(status, sdk::DependencyStatus::Available);
}

TEST_F(DesktopRemoteConfigTest, DestroyedBeforeItsAnswerCallsNothing) {
    auto config = Make(dir.Write("remote.json", "{}"));
    bool called = false;
    config->Fetch(0, [&](const sdk::FetchResult&) { called = true; });
    // The answer is pending when the service goes, while the queue lives on in the fixture. The
    // pumps that follow reach the frame of the answer and must find nothing to call.
    config.reset();
    for (int i = 0; i < 5; ++i) queue->Pump();
    EXPECT_FALSE(called);
}

}  // namespace
