#pragma once
// Reading and writing the saved records as JSON objects: one member per field, named as the
// field, in declaration order. Each record declares its fields once, in a `Fields(record, visit)`
// function next to it, and the writer and the reader both walk that list.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace game {

using OrderedJson = nlohmann::ordered_json;

void PutValue(OrderedJson& out, int value);
void PutValue(OrderedJson& out, float value);
void PutValue(OrderedJson& out, const std::string& value);
template <class T>
void PutValue(OrderedJson& out, const std::vector<T>& values);

// False when `in` is not of the field's type (or out of its range); `value` is then untouched.
bool GetValue(const OrderedJson& in, int& value);
bool GetValue(const OrderedJson& in, float& value);
bool GetValue(const OrderedJson& in, std::string& value);
template <class T>
bool GetValue(const OrderedJson& in, std::vector<T>& values);

template <class Record>
void PutRecord(OrderedJson& out, const Record& record) {
    out = OrderedJson::object();
    Fields(record, [&out](const char* name, const auto& field) { PutValue(out[name], field); });
}

// What reading a stored record had to change, one line per member, each starting with the
// member's name: `gold "lots" cannot be read, using 0`.
using RecordIssues = std::vector<std::string>;

// All or nothing, for a record nested in a list: members are matched by name, a missing one keeps
// the value already in `record`, an unknown one is ignored; on a wrong type `record` is left as it
// was and the caller drops the whole element.
template <class Record>
bool GetRecord(const OrderedJson& in, Record& record) {
    if (!in.is_object()) return false;
    Record read = record;
    bool ok = true;
    Fields(read, [&in, &ok](const char* name, auto& field) {
        if (!ok) return;
        auto it = in.find(name);
        if (it != in.end()) ok = GetValue(*it, field);
    });
    if (ok) record = std::move(read);
    return ok;
}

template <class T>
void PutValue(OrderedJson& out, const std::vector<T>& values) {
    out = OrderedJson::array();
    for (const T& v : values) {
        OrderedJson item;
        PutValue(item, v);
        out.push_back(std::move(item));
    }
}

template <class T>
bool GetValue(const OrderedJson& in, std::vector<T>& values) {
    if (!in.is_array()) return false;
    std::vector<T> read;
    read.reserve(in.size());
    for (const OrderedJson& item : in) {
        T v{};
        if (!GetValue(item, v)) return false;
        read.push_back(std::move(v));
    }
    values = std::move(read);
    return true;
}

// Text forms; an invalid UTF-8 sequence in a text field is written as U+FFFD rather than
// failing the save.
std::string DumpJson(const OrderedJson& value);
// A value that is discarded() when the text is not JSON or nests deeper than
// engine::kMaxJsonNesting.
OrderedJson ParseJson(const std::string& text);

template <class Record>
std::string WriteRecordText(const Record& record) {
    OrderedJson out;
    PutRecord(out, record);
    return DumpJson(out);
}

// A stored value as a log line shows it: JSON, cut short when long.
std::string ShownJson(const OrderedJson& value);
template <class T>
std::string Shown(const T& value) {
    OrderedJson out;
    PutValue(out, value);
    return ShownJson(out);
}
// `<name> dropped <values> (<why>)`, naming the first few of the dropped values.
std::string DroppedIssue(const char* name, const std::vector<std::string>& shown, const char* why);

template <class T>
std::string UnreadIssue(const char* name, const OrderedJson& in, const T& kept) {
    return std::string(name) + " " + ShownJson(in) + " cannot be read, using " + Shown(kept);
}

template <class T>
void GetMember(const OrderedJson& in, const char* name, T& field, RecordIssues& issues) {
    if (!GetValue(in, field)) issues.push_back(UnreadIssue(name, in, field));
}

template <class T>
void GetMember(const OrderedJson& in, const char* name, std::vector<T>& field,
               RecordIssues& issues) {
    if (!in.is_array()) {
        issues.push_back(UnreadIssue(name, in, field));
        return;
    }
    std::vector<T> read;
    std::vector<std::string> dropped;
    for (const OrderedJson& item : in) {
        T v{};
        if (GetValue(item, v))
            read.push_back(std::move(v));
        else
            dropped.push_back(ShownJson(item));
    }
    field = std::move(read);
    if (!dropped.empty()) issues.push_back(DroppedIssue(name, dropped, "cannot be read"));
}

// Member by member, for a saved record: one bad member must not cost the others. A member that
// cannot be read keeps the value already in `record` and adds a line to `issues`; a list keeps
// the elements it can read. False (and `record` untouched) only when `in` is not an object.
template <class Record>
bool GetRecordMembers(const OrderedJson& in, Record& record, RecordIssues& issues) {
    if (!in.is_object()) return false;
    Fields(record, [&in, &issues](const char* name, auto& field) {
        auto it = in.find(name);
        if (it != in.end()) GetMember(*it, name, field, issues);
    });
    return true;
}

template <class Record>
bool ReadRecordText(const std::string& text, Record& record, RecordIssues& issues) {
    return GetRecordMembers(ParseJson(text), record, issues);
}

}  // namespace game
