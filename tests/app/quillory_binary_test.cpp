// Runs the real program, as a tester would, in a fresh data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings/sqlite_settings.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::Slurp;
using RunResult = testsupport::ProgramRun;

// Each test gets a fixture and temp folder of its own, while the runs inside one test share that
// folder. That sharing is how a dump sees what an earlier run saved.
class QuilloryBinaryTest : public ::testing::Test {
  protected:
    // `env` is put before the program (e.g. "XDG_DATA_HOME=/x"); arguments are quoted for the
    // shell, and every path here is a temp folder of ours.
    RunResult Run(const std::vector<std::string>& args, const std::string& env = "") {
        return testsupport::RunQuillory(args, folder.Path().string(), env);
    }
    // Only names the path and creates nothing, so a test can first put a folder, a broken file or
    // a plain file there.
    std::string DataDir() const { return folder.File("data"); }
    RunResult Dump() { return Run({"--data-dir", DataDir(), "--dump-save"}); }

    quillory_test::TempFolder folder;
};

TEST_F(QuilloryBinaryTest, HelpListsTheFlags) {
    RunResult r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--data-dir", "--headless", "--run-seconds", "--dump-save", "--ads",
                             "--consent", "--platform", "--ads-settings"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(QuilloryBinaryTest, BadFlagOrValueGetsOneLineAndExitCode2) {
    // Exit code 2 stands for a command line that cannot be used. The cases cover an unknown flag,
    // text that is no number, numbers outside the range, a flag with its value missing, a stray
    // argument and names that are not accepted. 1000001 is one second past the longest run
    // allowed.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--run-seconds", "soon"},
        {"--run-seconds", "-1"},
        {"--run-seconds", "nan"},
        {"--run-seconds", "inf"},
        {"--run-seconds", "1e300"},  // its frame count used to overflow: run forever
        {"--run-seconds", "1000001"},
        {"--run-seconds"},
        {"--headless", "extra"},
        {"--ads", "many"},
        {"--consent", "maybe"},
        {"--platform", "Android 14"},
        {"--platform", ""},
    };
    for (const auto& args : cases) {
        RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.ErrLines(), 1) << r.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.err.rfind("quillory: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// A FIFO used to block start-up until SIGKILL, /dev/zero to grow memory past gigabytes and a
// folder to replay as an empty file.
TEST_F(QuilloryBinaryTest, InputFileThatIsNoRegularFileGetsOneLineAndExitCode2) {
    // Nothing ever writes to this FIFO, so a plain open for reading would wait for good. The
    // program has to look at the kind of file before it opens it.
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string why;
    } files[] = {
        {fifo, "not a regular file"},
        {folder.Path().string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.File("absent.json"), "no such file"},
    };
    // Both flags must refuse every path in the same form, flag, path and reason, and a missing
    // file must be told apart from one of the wrong kind.
    for (const char* flag : {"--replay", "--remote-config"}) {
        for (const auto& f : files) {
            RunResult r =
                Run({"--data-dir", DataDir(), "--offscreen", flag, f.path, "--run-seconds", "1"});
            EXPECT_EQ(r.exitCode, 2) << flag << " " << f.path;
            EXPECT_EQ(r.ErrLines(), 1) << r.err;
            EXPECT_NE(r.err.find(std::string(flag) + ": " + f.path + ": " + f.why),
                      std::string::npos)
                << r.err;
        }
    }
}

// A folder never played in is no error for a dump: it exits with 0 and prints {}, so a script can
// parse the output either way.
TEST_F(QuilloryBinaryTest, DumpOfAFreshFolderIsAnEmptyObject) {
    RunResult r = Dump();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
}

TEST_F(QuilloryBinaryTest, HeadlessRunSavesThePlayerRecord) {
    RunResult run = Run({"--data-dir", DataDir(), "--headless", "--run-seconds", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    RunResult dump = Dump();
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    ASSERT_TRUE(save["PlayerData"].is_string()) << dump.out;
    // The record is stored as a text that itself holds JSON, so it is parsed a second time to
    // reach its fields. A run without autoplay wins nothing and leaves the level at 1.
    EXPECT_EQ(nlohmann::json::parse(save["PlayerData"].get<std::string>())["level"], 1);
}

TEST_F(QuilloryBinaryTest, DumpShowsIntegersAsNumbersAndTextsAsStrings) {
    {
        // The inner block closes the store before the program opens the same file in its own
        // process.
        std::string error;
        auto store = engine::SqliteSettings::Open(folder.File("data/settings.db"), &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("ChapterUnlock", 3);
        store->SetString("StarCollect", "5,6,7");
        // A lone E9 byte cannot stand in JSON text as it is, so the dump has to replace or escape
        // it. The test asks only that the key is listed and the output still parses.
        store->SetString("Odd", "caf\xe9");  // not UTF-8: shown, not fatal
    }
    RunResult r = Dump();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The ordered type keeps the keys as printed. The plain json type would sort them itself, and
    // the check of the key order below would pass whatever the program did. Odd was written last
    // but is expected in the middle, in alphabetical order.
    auto save = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(save["ChapterUnlock"], 3);
    EXPECT_EQ(save["StarCollect"], "5,6,7");
    std::vector<std::string> keys;
    for (auto& [key, value] : save.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ChapterUnlock", "Odd", "StarCollect"}));
}

TEST_F(QuilloryBinaryTest, UnusableSettingsFileIsNamedAndNotACrash) {
    std::filesystem::create_directories(DataDir());
    // 4096 bytes of x lack the header an SQLite file starts with, so the file exists but cannot be
    // read as a database.
    std::ofstream(folder.File("data/settings.db")) << std::string(4096, 'x');
    for (const auto& args :
         {std::vector<std::string>{"--data-dir", DataDir(), "--headless", "--run-seconds", "1"},
          std::vector<std::string>{"--data-dir", DataDir(), "--dump-save"}}) {
        RunResult r = Run(args);
        // Exit code 1 is for files or folders that cannot be used, as against 2 for a bad command
        // line. Playing and dumping must agree on it.
        EXPECT_EQ(r.exitCode, 1) << args.back();
        EXPECT_NE(r.err.find("settings.db"), std::string::npos) << r.err;
    }
}

TEST_F(QuilloryBinaryTest, DataFolderThatIsAFileIsNamed) {
    // With a plain file at this path, no folder can be made there and no settings file can be
    // opened below it.
    std::ofstream(DataDir()) << "not a folder";
    RunResult r = Dump();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(DataDir()), std::string::npos) << r.err;
}

TEST_F(QuilloryBinaryTest, DefaultDataFolderFollowsXdgThenHome) {
    // Both variables are set here, so the run shows which one wins. Folder h1 must still be absent
    // at the end, which proves that HOME was not touched.
    RunResult xdg =
        Run({"--headless", "--run-seconds", "0.5"},
            "XDG_DATA_HOME='" + folder.File("xdg") + "' HOME='" + folder.File("h1") + "'");
    ASSERT_EQ(xdg.exitCode, 0) << xdg.err;
    EXPECT_TRUE(std::filesystem::exists(folder.File("xdg/quillory/settings.db")));
    // The -u drops a XDG_DATA_HOME inherited from the tester's own session. Without it the run
    // could write there instead of falling back to .local/share under HOME.
    RunResult home = Run({"--headless", "--run-seconds", "0.5"},
                         "-u XDG_DATA_HOME HOME='" + folder.File("h2") + "'");
    ASSERT_EQ(home.exitCode, 0) << home.err;
    EXPECT_TRUE(std::filesystem::exists(folder.File("h2/.local/share/quillory/settings.db")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("h1")));
}

TEST_F(QuilloryBinaryTest, BrokenContentStopsStartUpWithTheFileNamed) {
    std::filesystem::create_directories(folder.File("content"));
    // The array is never closed before the brace, so the file can be read but not parsed, and the
    // message has to say which of the two went wrong.
    std::ofstream(folder.File("content/chapters.json")) << R"({"chapters": [})";
    RunResult r = Run({"--data-dir", DataDir(), "--content-dir", folder.File("content"),
                       "--headless", "--run-seconds", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(folder.File("content/chapters.json") + ": not valid JSON"),
              std::string::npos)
        << r.err;
}

// A folder name from the command line used to be printed raw: a line break in it made a
// second line that looked like the program's own.
TEST_F(QuilloryBinaryTest, ANameWithALineBreakIsPrintedOnOneLine) {
    // The folder name holds a real line break, and what follows it imitates the prefix of the
    // program's own messages.
    const std::string content = folder.File("content\nquillory: all fine");
    std::filesystem::create_directories(content);
    RunResult r = Run({"--data-dir", DataDir(), "--content-dir", content, "--headless", "--consent",
                       "outside", "--run-seconds", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    // The expected text has a backslash and an n, two characters, where the name has one line
    // break. The folder is empty, so its chapters.json is what cannot be read.
    EXPECT_NE(r.err.find("content\\nquillory: all fine/chapters.json: cannot be read"),
              std::string::npos)
        << r.err;
}

}  // namespace
