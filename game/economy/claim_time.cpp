#include "game/economy/claim_time.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"

namespace game {

namespace {

engine::LocalDateTime Now() {
    return engine::Runtime::Current().clock().Now();
}

}  // namespace

std::string ClaimTime::FormatLeft(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

ClaimCheck ClaimTime::Evaluate(const std::string& stored, const engine::LocalDateTime& now,
                               bool* moveToNow) {
    if (moveToNow) *moveToNow = false;
    ClaimCheck check;
    if (stored.empty()) return check;
    check.lastClaimed = engine::ParseDateTime(stored);
    if (!check.lastClaimed) return check;
    std::int64_t elapsed = now.ToSeconds() - check.lastClaimed->ToSeconds();
    // Whole days either way, as the time span's day part counts them (towards zero).
    if (elapsed >= kDaySeconds || elapsed <= -kDaySeconds) return check;
    if (elapsed < 0) {
        if (moveToNow) *moveToNow = true;
        check.lastClaimed = now;
        elapsed = 0;
    }
    check.canClaim = false;
    check.timeLeft = FormatLeft(kDaySeconds - elapsed);
    return check;
}

ClaimCheck ClaimTime::Check(const std::string& key) {
    engine::Settings& store = engine::Runtime::Current().settings();
    const std::string stored = store.GetString(key);
    const engine::LocalDateTime now = Now();
    bool moveToNow = false;
    ClaimCheck check = Evaluate(stored, now, &moveToNow);
    if (!stored.empty() && !check.lastClaimed) {
        // Said once per key and value; the check runs every frame.
        static std::string told;
        if (told != key + "=" + stored) {
            told = key + "=" + stored;
            engine::Log("REWARDS: " + key + " holds no readable time; the reward can be claimed");
        }
    }
    if (moveToNow) {
        engine::Log("REWARDS: " + key + " lies ahead of the clock; the wait restarts now");
        store.SetString(key, engine::FormatGeneralDateTime(now));
    }
    return check;
}

void ClaimTime::Store(const std::string& key) {
    engine::Runtime::Current().settings().SetString(key, engine::FormatGeneralDateTime(Now()));
}

}  // namespace game
