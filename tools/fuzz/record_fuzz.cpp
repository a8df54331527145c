// The saved records read back from the store: PlayerData and ChapterData from any text. A record
// that reads must write and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/chapter_data.h"
#include "game/core/player_data.h"
#include "game/core/record_json.h"
#include "tools/fuzz/fuzz_check.h"

namespace {

template <class Record>
void ReadBack(const std::string& text) {
    Record record;
    if (!game::FromJson(text, record)) return;
    const std::string written = game::ToJson(record);
    Record again;
    fuzz::Require(game::FromJson(written, again), "a written record reads", written);
    fuzz::Require(again == record, "a record reads back as written", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadBack<game::PlayerData>(text);
    ReadBack<game::ChapterData>(text);
    const auto json = game::ParseJson(text);
    if (!json.is_discarded()) game::DumpJson(json);
    return 0;
}
