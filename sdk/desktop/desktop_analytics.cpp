#include "sdk/desktop/desktop_analytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace sdk::desktop {

namespace {

// WAL with NORMAL sync keeps every frame's commit off the disk's flush path; a power cut may lose
// the last frames of a log, never corrupt it.
constexpr auto kSync = SqliteDb::Sync::Normal;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_log("
    " id INTEGER PRIMARY KEY,"  // rows are never deleted, so ids keep log order
    " kind TEXT NOT NULL,"      // 'event' or 'user_property'
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL);";  // event: JSON array of [name, value] pairs; property: its value

constexpr const char* kEventKind = "event";
constexpr const char* kPropertyKind = "user_property";

std::string DumpJson(const nlohmann::ordered_json& json) {
    // A row written by something else may hold bad UTF-8: printed as U+FFFD, never thrown.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Written by hand rather than through a JSON tree: this runs for every event logged, and the
// tree's allocations were most of an event's cost.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const auto* plain = p;
        while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
        out.append(reinterpret_cast<const char*>(plain), static_cast<std::size_t>(p - plain));
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
            }
            ++p;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; anything else becomes U+FFFD, one byte at a
        // time, so the stored text always parses.
        int length = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0) low = 0xa0;
            if (c == 0xed) high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            if (c == 0xf0) low = 0x90;
            if (c == 0xf4) high = 0x8f;
        }
        bool valid = length > 0 && end - p >= length && p[1] >= low && p[1] <= high;
        for (int i = 2; valid && i < length; ++i) valid = p[i] >= 0x80 && p[i] <= 0xbf;
        if (valid) {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
            p += length;
        } else {
            out += "\xef\xbf\xbd";
            ++p;
        }
    }
    out += '"';
}

void AppendJsonValue(std::string& out, std::int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendJsonValue(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
    // Keeps 2.0 a double in the dump rather than the integer 2.
    if (std::string_view(text, static_cast<std::size_t>(end - text)).find_first_of(".e") ==
        std::string_view::npos) {
        out += ".0";
    }
}

void AppendJsonValue(std::string& out, const std::string& value) {
    AppendJsonString(out, value);
}

// [["level",3],["time",12.5],["name","text"]]
std::string ParamsToJson(const Params& params) {
    std::string out = "[";
    out.reserve(16 + params.size() * 24);
    for (const Param& param : params) {
        if (out.size() > 1) out += ',';
        out += '[';
        AppendJsonString(out, param.name);
        out += ',';
        std::visit([&](const auto& value) { AppendJsonValue(out, value); }, param.value);
        out += ']';
    }
    out += ']';
    return out;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dbPath,
                                   std::shared_ptr<CallbackQueue> queue)
    : path_(std::move(dbPath)), queue_(std::move(queue)) {
    if (!db_.OpenWritable(path_, kSync, kSchema) ||
        !insert_.Prepare(db_, "INSERT INTO analytics_log(kind, name, value) VALUES(?, ?, ?)")) {
        Fail("cannot open");
        return;
    }
    writable_ = true;
}

DesktopAnalytics::~DesktopAnalytics() {
    if (queue_) queue_->Drop(this);
    if (writable_ && !waiting_.empty() && !Write(kClosingBusyMs)) {
        std::cerr << "ANALYTICS: " << waiting_.size() << " entries could not be written to "
                  << path_ << " before closing\n";
    }
}

void DesktopAnalytics::LogEvent(const std::string& name, const Params& params) {
    if (!collectionEnabled_ || !writable_) return;
    Append(Kind::Event, name, ParamsToJson(params));
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(Kind::UserProperty, name, value);
}

void DesktopAnalytics::SetSignUpMethod(const std::string& value) {
    Append(Kind::UserProperty, std::string(kSignUpMethodProperty), value);
}

void DesktopAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void DesktopAnalytics::Append(Kind kind, std::string name, std::string value) {
    if (!collectionEnabled_ || !writable_) return;
    waiting_.push_back({kind, std::move(name), std::move(value)});
    if (!flushPosted_ && queue_) {
        flushPosted_ = true;
        queue_->Post(this, [this] { Flush(); });
    }
}

void DesktopAnalytics::Flush() {
    flushPosted_ = false;
    if (!writable_) {
        waiting_.clear();
        return;
    }
    if (waiting_.empty() || Write(kFrameBusyMs)) {
        retryEvery_ = 0;
        return;
    }
    // Tried again a little later each time while the refusal lasts, so a held lock costs a few
    // milliseconds now and then rather than every frame.
    retryEvery_ = std::clamp(retryEvery_ * 2, 1, kMaxRetryFrames);
    if (queue_) {
        flushPosted_ = true;
        queue_->Post(
            this, [this] { Flush(); }, retryEvery_);
    }
}

bool DesktopAnalytics::Write(int busyMs) {
    db_.SetBusyTimeout(busyMs);
    bool ok = db_.Exec("BEGIN IMMEDIATE");
    for (const Entry& entry : waiting_) {
        if (!ok) break;
        insert_.BindText(1, entry.kind == Kind::Event ? kEventKind : kPropertyKind);
        insert_.BindText(2, entry.name);
        insert_.BindText(3, entry.value);
        ok = insert_.Run();
    }
    ok = ok && db_.Exec("COMMIT");
    if (ok) {
        if (failing_) {
            std::cerr << "ANALYTICS: writing " << path_ << " works again; " << waiting_.size()
                      << " kept entries written\n";
        }
        failing_ = false;
        waiting_.clear();
        return true;
    }
    const std::string error = db_.Error();
    if (db_.InTransaction()) db_.Exec("ROLLBACK");
    if (!failing_) {
        std::cerr << "ANALYTICS: cannot write " << path_ << " (" << error << "); "
                  << waiting_.size() << " entries kept and written again later\n";
    }
    failing_ = true;
    if (waiting_.size() > kMaxWaiting) {
        // A refusal that never ends must not eat the memory: the oldest entries go first.
        if (!dropped_) {
            std::cerr << "ANALYTICS: more than " << kMaxWaiting << " entries wait for " << path_
                      << "; the oldest are dropped\n";
        }
        dropped_ = true;
        waiting_.erase(waiting_.begin(),
                       waiting_.begin() + std::ptrdiff_t(waiting_.size() - kMaxWaiting));
    }
    return false;
}

void DesktopAnalytics::Fail(const std::string& what) {
    std::cerr << "ANALYTICS: " << what << " " << path_ << " (" << db_.Error()
              << "); the analytics log is dropped from now on\n";
    writable_ = false;
    waiting_.clear();
    insert_.Finalize();
    db_.Close();
}

bool DumpEvents(const std::filesystem::path& dbPath, std::ostream& out) {
    SqliteDb db;
    SqliteStatement select;
    if (!db.Open(dbPath, true)) {
        std::cerr << "ANALYTICS: cannot read " << dbPath << " (" << db.Error() << ")\n";
        return false;
    }
    if (db.LacksTable("analytics_log")) return true;  // killed before its log was laid out
    if (!select.Prepare(db, "SELECT kind, name, value FROM analytics_log ORDER BY id")) {
        std::cerr << "ANALYTICS: cannot read " << dbPath << " (" << db.Error() << ")\n";
        return false;
    }
    while (select.StepRow()) {
        const std::string_view kind = select.ColumnText(0);
        const std::string_view name = select.ColumnText(1);
        const std::string_view value = select.ColumnText(2);
        nlohmann::ordered_json line;
        if (kind == kPropertyKind) {
            line["user_property"] = name;
            line["value"] = value;
        } else {
            line["name"] = name;
            line["params"] = nlohmann::ordered_json::object();
            // Past the nesting limit a value could not be printed without overflowing the stack.
            const auto pairs =
                engine::JsonNestingPastLimit(value)
                    ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                    : nlohmann::ordered_json::parse(value, nullptr, false);
            if (!pairs.is_array()) {
                std::cerr << "ANALYTICS: unreadable parameters of event " << engine::LogQuote(name)
                          << " in " << engine::LogEscape(dbPath.string()) << "\n";
            } else {
                for (const auto& pair : pairs) {
                    if (pair.is_array() && pair.size() == 2 && pair[0].is_string()) {
                        line["params"][pair[0].get<std::string>()] = pair[1];
                    }
                }
            }
        }
        out << DumpJson(line) << '\n';
    }
    if (select.Failed()) {
        std::cerr << "ANALYTICS: cannot read " << dbPath << " (" << db.Error() << ")\n";
        return false;
    }
    return true;
}

}  // namespace sdk::desktop
