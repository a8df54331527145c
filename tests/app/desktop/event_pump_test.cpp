// A window left alone is not asked for events every frame; nothing sent to it may wait for that.
#include <gtest/gtest.h>

// Xlib's macros (None, Status) would clash with gtest's names: after it.
#include <SDL_syswm.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/event_pump.h"

extern char** environ;

// SDL's X11 driver starts D-Bus (for the screen saver and input methods), whose connection keeps
// memory for the life of the process; the leak checker is told it is not the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using app::desktop::EventPump;
using app::desktop::PumpSchedule;

// The frames, in order, on which the schedule reads the window system.
std::vector<int> PumpedFrames(PumpSchedule& s, int frames) {
    std::vector<int> pumped;
    for (int f = 0; f < frames; ++f)
        if (s.PumpNow()) pumped.push_back(f);
    return pumped;
}

TEST(PumpScheduleTest, ReadsWhenAnythingMayHaveComeAndOtherwiseNowAndThen) {
    constexpr int kBusy = PumpSchedule::kBusyFrames, kQuiet = PumpSchedule::kLongestQuiet;
    PumpSchedule s;
    // A new window: every frame at first, while it is mapped and shown.
    EXPECT_EQ(PumpedFrames(s, kBusy).size(), std::size_t(kBusy));
    // Then left alone: once every kQuiet frames.
    std::vector<int> quiet = PumpedFrames(s, 3 * kQuiet);
    EXPECT_EQ(quiet, (std::vector<int>{kQuiet - 1, 2 * kQuiet - 1, 3 * kQuiet - 1}));

    struct Case {
        const char* name;
        void (*what)(PumpSchedule&);
        std::size_t framesInARow;  // read one after another from the next frame on
    };
    const Case cases[] = {
        {"data on the connection", [](PumpSchedule& p) { p.MayHaveEvents(); }, 1},
        {"an event handed on", [](PumpSchedule& p) { p.Handled(1); }, std::size_t(kBusy)},
        {"a frame with none", [](PumpSchedule& p) { p.Handled(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PumpSchedule p;
        PumpedFrames(p, kBusy + 5);
        c.what(p);
        std::size_t inARow = 0;
        while (inARow < std::size_t(2 * kBusy) && p.PumpNow()) ++inARow;
        EXPECT_EQ(inARow, c.framesInARow);
        // Back to the quiet rhythm afterwards: never more than kQuiet frames unread.
        std::vector<int> after = PumpedFrames(p, 2 * kQuiet);
        ASSERT_FALSE(after.empty());
        EXPECT_LT(after.front(), kQuiet);
    }
}

// A virtual X display of its own for the test; `ok` false where Xvfb is not installed.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        for (int n = 150; n < 200 && name_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (access(socket.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0)
                name_ = ":" + std::to_string(n);
        }
        if (name_.empty()) return;
        std::vector<std::string> args = {"Xvfb",       name_,       "-screen", "0",
                                         "320x320x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return;
        }
        const std::string socket = "/tmp/.X11-unix/X" + name_.substr(1);
        for (int i = 0; i < 100 && !ok; ++i) {
            ok = access(socket.c_str(), F_OK) == 0;
            if (!ok) usleep(50000);
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }
    bool ok = false;

  private:
    std::string name_;
    pid_t pid_ = 0;
};

class EventPumpWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display_.ok) GTEST_SKIP() << "no Xvfb to open a window on";
        setenv("DISPLAY", display_.name().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("pump", 0, 0, 160, 160, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_VERSION(&info_.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info_));
        ASSERT_EQ(info_.subsystem, SDL_SYSWM_X11);
        pump_.emplace(window_, true);
    }
    void TearDown() override {
        pump_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // One frame as the loop runs it: its events, then the wait for the next.
    std::vector<SDL_Event> Frame() {
        std::vector<SDL_Event> got;
        SDL_Event e;
        while (pump_->Next(&e)) got.push_back(e);
        pump_->Sleep(5);
        return got;
    }
    // Frames until the window's own first events are over and the pump has gone quiet.
    void Settle() {
        int still = 0;
        for (int f = 0; f < 1000 && still < 2 * PumpSchedule::kBusyFrames; ++f)
            still = Frame().empty() ? still + 1 : 0;
        ASSERT_GE(still, 2 * PumpSchedule::kBusyFrames) << "the window never fell quiet";
    }
    // Another program's Expose of the window, on its way through the X server.
    void SendExpose() {
        auto* display = info_.info.x11.display;
        XEvent expose{};
        expose.xexpose.type = Expose;
        expose.xexpose.display = display;
        expose.xexpose.window = info_.info.x11.window;
        expose.xexpose.width = 10;
        expose.xexpose.height = 10;
        XSendEvent(display, info_.info.x11.window, False, ExposureMask, &expose);
        XFlush(display);
    }
    static bool HasExpose(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) return true;
        return false;
    }

    VirtualDisplay display_;
    SDL_Window* window_ = nullptr;
    SDL_SysWMinfo info_{};
    std::optional<EventPump> pump_;
};

TEST_F(EventPumpWindowTest, WhatComesToAQuietWindowIsHandedOnTheNextFrame) {
    Settle();
    // At several points of the quiet rhythm, so that none is a frame that reads X anyway.
    for (int gap = 0; gap < PumpSchedule::kLongestQuiet; gap += 7) {
        SCOPED_TRACE("after " + std::to_string(gap) + " quiet frames");
        for (int f = 0; f < gap; ++f) ASSERT_TRUE(Frame().empty());
        SendExpose();
        pump_->Sleep(50);  // the loop's wait, in which it arrives
        EXPECT_TRUE(HasExpose(Frame()));
        Settle();
    }
}

TEST_F(EventPumpWindowTest, EventsQueuedInTheProgramAreHandedOnEveryFrame) {
    Settle();
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    user.user.code = 7;
    ASSERT_EQ(SDL_PushEvent(&user), 1);
    std::vector<SDL_Event> got = Frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, SDL_USEREVENT);
    EXPECT_EQ(got[0].user.code, 7);
}

}  // namespace
