/*
 * Builds what a level's variant adds: saucers with a cow and a countdown, groups of walkers, and
 * the toilet or fire look of a goal. CheckVariant looks only at the data and the art and reports
 * the first thing missing, while the other functions create objects from a level taken as checked.
 * BuildVariantPieces has to run before CharacterParent and AddCharacter, since both find their
 * saucer or group in the VariantPieces it returns, by the same indexes as the level's lists. An
 * unset variant is treated as plain.
 */
#include "game/levels/level_variant_builder.h"

#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/data_manager.h"
#include "game/gameplay/kind_tag.h"
#include "game/gameplay/level_chap3manager.h"
#include "game/gameplay/player_chap2.h"
#include "game/gameplay/player_chap3.h"
#include "game/gameplay/player_chap4.h"
#include "game/gameplay/player_chap5.h"
#include "game/gameplay/player_controller_chap3.h"
#include "game/gameplay/ufo_cow.h"
#include "game/levels/level_build_parts.h"
#include "game/levels/level_variant_parser.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace levelbuild;

// First levels of chapter indexes 1 to 6, when no chapter list is known.
constexpr int kFirstLevels[] = {7, 15, 23, 31, 39, 46};

constexpr const char* kToiletRig = "toilet";
constexpr const char* kToiletFlush = "toilet_flush";
constexpr const char* kFireSprite = "goal_fire";
constexpr const char* kSaucerRig = "saucer";
constexpr const char* kCowRig = "cow";
constexpr Vec2 kStandBelowSaucer{0, -1.3f};
constexpr Vec2 kCowAt{0.85f, -1.0f};
constexpr Vec2 kEmblemOnToilet{0, 0.28f};
constexpr Vec2 kEmblemBesideFire{0.38f, -0.2f};
constexpr float kEmblemScale = 0.5f;
constexpr int kSortSaucer = 14;  // over the characters who throw up to it
constexpr int kCountdownFont = 60;
constexpr float kPixelsPerUnit = 192;  // the reference canvas over the camera's 10 units

// The cast keeps tolower defined for bytes above 127, which are negative where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Emblem(PlayerType kind) {
    return "emblem_" + Lower(KindTag(kind));
}

engine::SkeletonAnimation* AddSkeleton(GameObject* obj, const std::string& rig, int sorting) {
    auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonName = rig;
    skeleton->startingAnimation = "idle";
    skeleton->startingLoop = true;
    skeleton->sortingOrder = sorting;
    skeleton->color = engine::Color::White();
    return skeleton;
}

// The countdown over the saucer, on a canvas of its own in the level.
engine::Text* AddCountdown(GameObject* root, Vec2 at, float seconds) {
    GameObject* canvas = GameObject::Create("SaucerCanvas", root);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject* obj = engine::CreateUIObject("TxtTime", canvas);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {160, 90};
    // The canvas hangs under the level's root, not under the saucer, so the level position is
    // turned into pixels from the canvas centre: (1, 2) becomes (192, 384).
    rect->SetAnchoredPosition(at * kPixelsPerUnit);
    auto* label = obj->AddComponent<engine::Text>();
    // The fraction is dropped, so 12.7 seconds first shows as 12.
    label->text = std::to_string(int(seconds));
    label->fontSize = kCountdownFont;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineColor = engine::Color::FromHex("#2E2A3B");
    label->outlineWidth = 4;
    return label;
}

UFOCow* BuildSaucer(const LevelSaucer& s, GameObject* root, std::size_t i) {
    GameObject* obj = Place("Saucer" + std::to_string(i), root, s.position);
    auto* saucer = obj->AddComponent<UFOCow>();
    saucer->time = s.time;
    GameObject* ship = Place("Ufo", obj, {});
    saucer->ufo = AddSkeleton(ship, kSaucerRig, kSortSaucer);
    auto* names = ship->AddComponent<AnimationNames>();
    names->Idle = "idle";
    names->Move = "fly";
    names->Move1 = "beam";
    GameObject* cow = Place("Cow", obj, kCowAt);
    saucer->cow = AddSkeleton(cow, kCowRig, kSortPickup);
    // The file gives the stand point in level coordinates, but PosStand is a child of the saucer,
    // so the saucer's position is taken off: a stand at x 0 under a saucer at x 1 is placed at x
    // -1.
    saucer->posStand =
        &Place("PosStand", obj, s.stand ? *s.stand - s.position : kStandBelowSaucer)->transform;
    saucer->txtTime = AddCountdown(root, s.position, s.time);
    return saucer;
}

// 1 faces left, -1 right: towards `target` from `from`.
float Facing(float from, float target) {
    return target < from ? 1.0f : -1.0f;
}

// The first goal of the kind wins when several share it. Null when there is none, which the caller
// has to test.
const LevelGoal* GoalOf(const LevelData& level, PlayerType kind) {
    for (const LevelGoal& g : level.goals)
        if (g.kind == kind) return &g;
    return nullptr;
}

// The goal's own stand point comes before the one the art gives its sprite; with neither, it is
// the goal's origin. The result is relative to the goal object.
Vec2 StandOf(const LevelGoal& g, const ArtManifest& art) {
    if (g.stand) return *g.stand;
    const ArtSprite* s = art.WorldSprite(GoalLookSprite(g));
    return s && s->stand ? *s->stand : Vec2{};
}

}  // namespace

LevelVariant ChapterVariant(int chapterIndex) {
    switch (chapterIndex) {
        case 1:
            return LevelVariant::Saucer;
        case 2:
            return LevelVariant::Groups;
        case 3:
            return LevelVariant::Toilet;
        case 4:
            return LevelVariant::Fire;
        default:
            return LevelVariant::Plain;
    }
}

// Adds up the chapter sizes until the total reaches the level: with sizes 6 and 8, level 7 is past
// 6 but within 14, which gives index 1.
int ChapterOfLevel(int number) {
    const DataManager* data = DataManager::Instance;
    if (data && !data->listChapterData.empty()) {
        int last = 0;
        for (std::size_t i = 0; i < data->listChapterData.size(); ++i) {
            last += data->listChapterData[i].numLevel;
            if (number <= last) return int(i);
        }
        // A number past the last authored level counts as part of the last chapter.
        return int(data->listChapterData.size()) - 1;
    }
    // Without chapter data, the index is the number of first levels already reached: 6 gives 0, 7
    // gives 1 and 23 gives 3.
    int chapter = 0;
    for (int first : kFirstLevels)
        if (number >= first) ++chapter;
    return chapter;
}

namespace levelbuild {

std::string GoalLookSprite(const LevelGoal& goal) {
    switch (goal.look) {
        case GoalLook::Toilet:
            return "toilet";
        case GoalLook::Fire:
            return kFireSprite;
        default:
            return "goal_" + Lower(KindTag(goal.kind));
    }
}

void AddGoalLook(const LevelGoal& goal, const ArtManifest& art, GameObject* obj) {
    if (goal.look == GoalLook::Fire) {
        // The second child: where its character stands to put it out.
        Place("Spot", obj, goal.spot.value_or(StandOf(goal, art)));
        // Added after Spot, so that it does not take Spot's place among the children.
        GameObject* sign = Place("Emblem", obj, kEmblemBesideFire);
        sign->transform.localScale = {kEmblemScale, kEmblemScale, 1};
        AddSprite(sign, Emblem(goal.kind), kSortGoal + 1);
        return;
    }
    if (goal.look != GoalLook::Toilet) return;
    GameObject* bowl = Place("Toilet", obj, {});
    auto* toilet = AddSkeleton(bowl, kToiletRig, kSortGoal);
    // Only the bowl takes the kind's tint. The flush and the emblem are sprites of their own,
    // sorted above it, with the flush on top.
    toilet->color = art.Tint(goal.kind);
    // Its first child is the flush that shows once its character is in.
    GameObject* flush = Place("Flush", bowl, {});
    AddSprite(flush, kToiletFlush, kSortGoal + 2);
    flush->SetActive(false);
    GameObject* emblem = Place("Emblem", bowl, kEmblemOnToilet);
    emblem->transform.localScale = {kEmblemScale, kEmblemScale, 1};
    AddSprite(emblem, Emblem(goal.kind), kSortGoal + 1);
}

// Stops at the first problem, and writes *where and *what only when the result is false. The art
// is checked for the saucers and for toilet and fire goals whatever the variant is; the demands of
// the variant itself come after that.
bool CheckVariant(const LevelData& level, const ArtManifest& art, std::string* where,
                  std::string* what) {
    auto fail = [&](const std::string& at, const std::string& problem) {
        *where = at;
        *what = problem;
        return false;
    };
    // Both helpers give true when the art has the piece, and otherwise record the failure and give
    // false, so they can be chained in one condition.
    auto needRig = [&](const std::string& at, const char* rig) {
        return art.FindRig(rig) || fail(at, std::string("the art has no rig '") + rig + "'");
    };
    auto needSprite = [&](const std::string& at, const std::string& sprite) {
        return art.WorldSprite(sprite) || fail(at, "the art has no sprite '" + sprite + "'");
    };
    for (std::size_t i = 0; i < level.saucers.size(); ++i) {
        const std::string at = "saucers[" + std::to_string(i) + "]";
        if (!needRig(at, kSaucerRig) || !needRig(at, kCowRig)) return false;
    }
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
        const LevelGoal& g = level.goals[i];
        const std::string at = "goals[" + std::to_string(i) + "]";
        if (g.look == GoalLook::House) continue;
        if (!needSprite(at, Emblem(g.kind))) return false;
        if (g.look == GoalLook::Toilet &&
            (!needRig(at, kToiletRig) || !needSprite(at, kToiletFlush)))
            return false;
    }
    const LevelVariant variant = level.variant.value_or(LevelVariant::Plain);
    const std::string named = std::string("a ") + VariantName(variant) + " level";
    if (variant == LevelVariant::Saucer && level.saucers.empty())
        return fail("saucers", named + " needs a saucer");
    for (std::size_t i = 0; i < level.characters.size(); ++i) {
        const LevelCharacter& c = level.characters[i];
        const std::string at = "characters[" + std::to_string(i) + "]";
        if (variant == LevelVariant::Groups) {
            bool grouped = false;
            // With three characters and a single group of 0 and 2, the failure is reported at
            // characters[1].
            for (const LevelGroup& g : level.groups)
                for (int who : g.characters) grouped = grouped || who == int(i);
            if (!grouped) return fail(at, named + ": every character belongs to a group");
        }
        // A toilet or fire level needs a goal of that look for each character's chosen kind; a
        // house of the same kind does not count. The other variants map to House, which asks for
        // nothing more here.
        const GoalLook wanted = variant == LevelVariant::Toilet ? GoalLook::Toilet
                                : variant == LevelVariant::Fire ? GoalLook::Fire
                                                                : GoalLook::House;
        if (wanted == GoalLook::House) continue;
        bool found = false;
        for (const LevelGoal& g : level.goals)
            found = found || (g.kind == c.goalChoose && g.look == wanted);
        if (!found)
            return fail(at + ".goalChoose", named + std::string(" needs a ") +
                                                (wanted == GoalLook::Toilet ? "toilet" : "fire") +
                                                " of kind '" + KindTag(c.goalChoose) + "'");
    }
    return true;
}

// Saucers are built whatever the variant is, groups only for a groups level. Character indexes
// from the groups are used on groupOf without a range test, so the level must have passed
// CheckVariantMembers.
VariantPieces BuildVariantPieces(const LevelData& level, const ArtManifest& art, GameObject* root) {
    (void)art;
    VariantPieces pieces;
    for (std::size_t i = 0; i < level.saucers.size(); ++i)
        pieces.saucers.push_back(BuildSaucer(level.saucers[i], root, i));
    pieces.groupOf.assign(level.characters.size(), -1);
    if (level.variant != LevelVariant::Groups) return pieces;
    auto* manager = Place("Groups", root, {})->AddComponent<LevelChap3manager>();
    for (std::size_t g = 0; g < level.groups.size(); ++g) {
        GameObject* group = Place("Group" + std::to_string(g), root, {});
        // The manager's players, pieces.groups and level.groups keep the same order, so one group
        // index serves all three.
        manager->players.push_back(group->AddComponent<PlayerControllerChap3>());
        pieces.groups.push_back(group);
        for (int who : level.groups[g].characters) pieces.groupOf[std::size_t(who)] = int(g);
    }
    return pieces;
}

GameObject* CharacterParent(const VariantPieces& pieces, std::size_t index, GameObject* root) {
    if (index < pieces.groupOf.size() && pieces.groupOf[index] >= 0)
        return pieces.groups[std::size_t(pieces.groupOf[index])];
    return root;
}

// The pieces must come from the same level, because character, saucer and group indexes are used
// on both. Where no saucer, group or goal is found, the new component keeps its own defaults.
Player* AddCharacter(GameObject* obj, const LevelData& level, std::size_t index,
                     const VariantPieces& pieces, const ArtManifest& art) {
    const LevelCharacter& c = level.characters[index];
    const LevelGoal* goal = GoalOf(level, c.goalChoose);
    switch (level.variant.value_or(LevelVariant::Plain)) {
        case LevelVariant::Saucer: {
            auto* p = obj->AddComponent<PlayerChap2>();
            // Converting to an unsigned type makes a negative index fail this range test too.
            if (std::size_t(c.saucer) < pieces.saucers.size()) {
                p->ufo = pieces.saucers[std::size_t(c.saucer)];
                const engine::Vec3 stand = p->ufo->posStand->localPosition;
                const Vec2 saucer = level.saucers[std::size_t(c.saucer)].position;
                // Facing is worked out from the stand point towards the saucer: a saucer at x 1
                // with a stand offset of -0.5 compares 0.5 with 1 and gives -1, right. A stand
                // straight below also gives -1, since equal values count as right.
                p->dirEnd = Facing(saucer.x + stand.x, saucer.x);
            }
            return p;
        }
        case LevelVariant::Groups: {
            auto* p = obj->AddComponent<PlayerChap3>();
            if (pieces.groupOf[index] >= 0)
                p->timeMove = level.groups[std::size_t(pieces.groupOf[index])].timeMove;
            return p;
        }
        case LevelVariant::Toilet: {
            auto* p = obj->AddComponent<PlayerChap4>();
            // The stand point is relative to the goal, so 0 is the goal's own origin: a stand x of
            // 0.4 gives 1, facing left.
            if (goal) p->dirEnd = Facing(StandOf(*goal, art).x, 0);
            return p;
        }
        case LevelVariant::Fire: {
            auto* p = obj->AddComponent<PlayerChap5>();
            // Uses the same fallback from spot to stand as AddGoalLook, so the facing matches the
            // Spot object placed there.
            if (goal) p->dirEnd = Facing(goal->spot.value_or(StandOf(*goal, art)).x, 0);
            return p;
        }
        default:
            return obj->AddComponent<Player>();
    }
}

}  // namespace levelbuild
}  // namespace game
