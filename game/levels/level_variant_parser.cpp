/*
 * Reads the variant's members of a level file in two stages. ReadVariantMembers and
 * ReadCharacterVariant check each value by itself and fill the LevelData; CheckVariantMembers then
 * compares indexes with the finished lists, so it has to come after them. Toilets and fires have
 * their own lists in the file but end up in level.goals, told apart by their look. Reading stops
 * at the first failure, and the message carries the path of the value.
 */
#include "game/levels/level_variant_parser.h"

namespace game {

namespace {

constexpr std::size_t kMaxItems = 3;  // a body carries at most three items

// One table serves both directions, so a new variant needs an entry here both to be read and to be
// named in messages.
struct VariantNameEntry {
    LevelVariant variant;
    const char* name;
};
constexpr VariantNameEntry kVariantNames[] = {{LevelVariant::Plain, "plain"},
                                              {LevelVariant::Saucer, "saucer"},
                                              {LevelVariant::Groups, "groups"},
                                              {LevelVariant::Toilet, "toilet"},
                                              {LevelVariant::Fire, "fire"}};

}  // namespace

// The match is exact, case included, so "Fire" is not a variant.
std::optional<LevelVariant> VariantFromName(const std::string& name) {
    for (const auto& entry : kVariantNames)
        if (name == entry.name) return entry.variant;
    return std::nullopt;
}

const char* VariantName(LevelVariant variant) {
    for (const auto& entry : kVariantNames)
        if (entry.variant == variant) return entry.name;
    return "plain";
}

namespace levelread {

const std::vector<const char*> kVariantMembers = {"variant", "saucers", "groups", "toilets",
                                                  "fires"};
const std::vector<const char*> kCharacterVariantMembers = {"items", "saucer"};

namespace {

// The chain ends at the first bad member, and those after it are not read. Only the position is
// marked as required.
bool ReadSaucer(Fields f, LevelSaucer& s) {
    return f.Known({"position", "stand", "time"}) && f.Point("position", s.position, kRequired) &&
           f.PlayPoint("stand", s.stand) && f.Positive("time", s.time);
}

bool ReadGroup(Fields f, LevelGroup& g) {
    if (!f.Known({"timeMove", "characters"})) return false;
    bool ok = f.Read("timeMove", false, [&](const Json& v, const std::string& at) {
        if (!f.reader().Number(v, at, g.timeMove)) return false;
        return g.timeMove >= 0 || f.reader().Fail(at, "must be 0 or more seconds");
    });
    return ok && f.Read("characters", kRequired, [&](const Json& v, const std::string& at) {
        if (!v.is_array() || v.empty())
            return f.reader().Fail(at, "must be a list of at least one character index");
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The number of characters is not considered here; 1000 is a ceiling that keeps the
            // value well inside an int. In a level of five characters, 7 passes here and is
            // refused by CheckVariantMembers.
            if (!v[i].is_number_integer() || v[i].get<long long>() < 0 ||
                v[i].get<long long>() > 1000)
                return f.reader().Fail(Indexed(at, i), "must be a character index");
            g.characters.push_back(v[i].get<int>());
        }
        return true;
    });
}

// The look is a template argument so that ReadList can be handed a ready function for each of the
// two lists.
template <GoalLook look>
bool ReadLookGoal(Fields f, LevelGoal& g) {
    g.look = look;
    const bool fire = look == GoalLook::Fire;
    if (!f.Known({"kind", "position", "box", "stand", "spot", "pad"}) ||
        !f.Kind("kind", g.kind, kRequired) || !f.PlayPoint("position", g.position, kRequired) ||
        !f.Box("box", g.box) || !f.Point("stand", g.stand) || !f.Positive("pad", g.pad))
        return false;
    // A toilet accepts the name "spot" in the check above only to refuse it here with a more exact
    // message.
    if (!fire && f.Has("spot")) return f.Fail("spot", "only a fire has a spot");
    return f.Point("spot", g.spot);
}

}  // namespace

bool ReadVariantMembers(Reader& r, const Json& root, LevelData& level) {
    // A file without this member leaves level.variant unset, which stays distinct from a file that
    // names plain.
    if (auto it = root.find("variant"); it != root.end()) {
        auto variant = it->is_string() ? VariantFromName(it->get<std::string>()) : std::nullopt;
        if (!variant)
            return r.Fail("variant", "unknown variant " +
                                         engine::LogQuote(it->is_string() ? it->get<std::string>()
                                                                          : it->dump()) +
                                         " (plain, saucer, groups, toilet or fire)");
        level.variant = variant;
    }
    std::vector<LevelGoal> toilets, fires;
    if (!ReadList(r, root, "saucers", level.saucers, ReadSaucer) ||
        !ReadList(r, root, "groups", level.groups, ReadGroup) ||
        !ReadList(r, root, "toilets", toilets, ReadLookGoal<GoalLook::Toilet>) ||
        !ReadList(r, root, "fires", fires, ReadLookGoal<GoalLook::Fire>))
        return false;
    // Appended only once all four lists have been read without failure, toilets before fires.
    // After two goals already in the list, one toilet and one fire get indexes 2 and 3, and
    // CheckVariant names them by those.
    level.goals.insert(level.goals.end(), toilets.begin(), toilets.end());
    level.goals.insert(level.goals.end(), fires.begin(), fires.end());
    return true;
}

bool ReadCharacterVariant(Fields& f, LevelCharacter& c) {
    bool ok = f.Read("items", false, [&](const Json& v, const std::string& at) {
        if (!v.is_array() || v.empty() || v.size() > kMaxItems)
            return f.reader().Fail(at, "must be a list of 1 to 3 item names");
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string() || v[i].get_ref<const std::string&>().empty())
                return f.reader().Fail(Indexed(at, i), "must be a non-empty text");
            c.items.push_back(v[i].get<std::string>());
        }
        return true;
    });
    return ok && f.Int("saucer", 0, c.saucer);
}

bool CheckVariantMembers(Reader& r, const LevelData& level) {
    const int characters = int(level.characters.size());
    // Holds the group of each character, -1 for none, to catch one that is listed twice, even
    // within one group: [1, 1] in group 0 fails at groups[0].characters[1].
    std::vector<int> groupOf(level.characters.size(), -1);
    for (std::size_t g = 0; g < level.groups.size(); ++g) {
        for (std::size_t i = 0; i < level.groups[g].characters.size(); ++i) {
            const int who = level.groups[g].characters[i];
            const std::string at = Indexed(Member(Indexed("groups", g), "characters"), i);
            // ReadGroup has already refused negative indexes, so only the upper end is tested.
            // This has to come before groupOf is indexed.
            if (who >= characters) return r.Fail(at, "no character " + std::to_string(who));
            if (groupOf[std::size_t(who)] >= 0)
                return r.Fail(at, "character " + std::to_string(who) + " is already in group " +
                                      std::to_string(groupOf[std::size_t(who)]));
            groupOf[std::size_t(who)] = int(g);
        }
    }
    for (std::size_t i = 0; i < level.characters.size(); ++i) {
        const int saucer = level.characters[i].saucer;
        // Index 0 passes even when the level has no saucers, while index 1 needs at least two.
        if (saucer != 0 && saucer >= int(level.saucers.size()))
            return r.Fail(Member(Indexed("characters", i), "saucer"),
                          "no saucer " + std::to_string(saucer));
    }
    return true;
}

}  // namespace levelread
}  // namespace game
