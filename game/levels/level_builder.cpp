/*
 * Builds the inactive object tree of one level from its data and the art manifest. ArtCheck first
 * walks the level and stops at the first sprite, box, rig or standing spot it finds missing, and
 * only when it and the mover check pass does Builder create anything. Builder then adds scenery,
 * roads, hazards, movers, gates, pick-ups, goals, variant pieces and characters, in that order,
 * under one root. It looks up sprites without testing for null and so relies on the check: a new
 * sprite used in the builder needs a matching line there.
 */
#include "game/levels/level_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/economy/line_item.h"
#include "game/gameplay/gate_lock.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/kind_tag.h"
#include "game/gameplay/level_special.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/ufo_cow.h"
#include "game/levels/art_needs.h"
#include "game/levels/level_build_parts.h"
#include "game/levels/level_info.h"
#include "game/levels/level_movers_builder.h"
#include "game/levels/level_variant_builder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace levelbuild;

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The smallest box holding both.
LevelBox Union(const LevelBox& a, const LevelBox& b) {
    // Works on edges, since boxes are stored as centre and size. A 2 by 2 box at (0, 0) and a 3 by
    // 1 box at (0, -1) span x from -1.5 to 1.5 and y from -1.5 to 1, which gives a 3 by 2.5 box at
    // (0, -0.25).
    const Vec2 low{std::min(a.offset.x - a.size.x / 2, b.offset.x - b.size.x / 2),
                   std::min(a.offset.y - a.size.y / 2, b.offset.y - b.size.y / 2)};
    const Vec2 high{std::max(a.offset.x + a.size.x / 2, b.offset.x + b.size.x / 2),
                    std::max(a.offset.y + a.size.y / 2, b.offset.y + b.size.y / 2)};
    return {(low + high) / 2, high - low};
}

std::string Indexed(const char* list, std::size_t i) {
    // Gives the place in the level file for messages, such as "goals[2]" for the third goal.
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Checks every sprite and box the level asks of the art before anything is built.
class ArtCheck : ArtNeeds {
  public:
    ArtCheck(const LevelData& level, const ArtManifest& art)
        : ArtNeeds(level.file, art), level_(level) {}

    bool Run(std::string* error) {
        // The chain stops at the first check that fails, so the stored message is about the
        // earliest problem in this order.
        bool ok = Characters() && Goals() && Pickups() && Hazards() && Gates() && Roads() &&
                  Scenery() && Variant();
        // The parameter hides the inherited method of the same name, so the call has to go through
        // this.
        if (!ok && error) *error = this->error();
        return ok;
    }

  private:
    bool Characters() {
        for (std::size_t i = 0; i < level_.characters.size(); ++i) {
            const LevelCharacter& c = level_.characters[i];
            const std::string at = Indexed("characters", i) + ".playerType";
            // A rig is found by kind, and the skeleton later takes its name from the same lookup.
            if (art_.RigName(c.playerType).empty())
                return Fail(at, std::string("the art has no character rig of kind '") +
                                    KindTag(c.playerType) + "'");
            // Only kinds with a pick-up of their own need its picture, for example "pickup_cake"
            // for the Girl. CarriedItems falls back on it when no pick-up in the level has the
            // wanted name.
            std::string carried = PickupTagOf(c.playerType);
            if (!carried.empty() && !Need(at, PickupSprite(carried))) return false;
        }
        // Each character gets a win glow and a hit burst, so these two are needed whatever its
        // kind.
        return Need("characters", "effect_glow") && Need("characters", kHitBurst.sprite);
    }
    bool Goals() {
        // The pad and the sparkles are asked for only when the level has goals.
        if (!level_.goals.empty() && !Need("goals", kPadSprite)) return false;
        for (std::size_t i = 0; i < level_.goals.size(); ++i) {
            const LevelGoal& g = level_.goals[i];
            const std::string at = Indexed("goals", i) + ".kind";
            // Checked for a toilet as well: its bowl is drawn elsewhere, but the builder still
            // reads this sprite's entry.
            const std::string sprite = GoalLookSprite(g);
            if (!NeedBox(at, sprite, g.box.has_value())) return false;
            // NeedBox has already found the sprite, so the pointer is not null here.
            if (!g.stand && !art_.WorldSprite(sprite)->stand)
                return Fail(at, "sprite '" + sprite + "' has no standing spot; give \"stand\"");
        }
        return level_.goals.empty() || Need("goals", kGoalSparkles.sprite);
    }
    bool Pickups() {
        for (std::size_t i = 0; i < level_.pickups.size(); ++i) {
            const LevelPickup& p = level_.pickups[i];
            // The message names the member the picture came from: the tag when the pick-up gives
            // no sprite, otherwise the sprite.
            if (!NeedBox(Indexed("pickups", i) + (p.sprite.empty() ? ".tag" : ".sprite"),
                         PickupLook(p), p.box.has_value()))
                return false;
        }
        return true;
    }
    bool Hazards() {
        for (std::size_t i = 0; i < level_.hazards.size(); ++i) {
            const LevelHazard& h = level_.hazards[i];
            if (!NeedBox(Indexed("hazards", i) + ".sprite", h.sprite, h.box.has_value()))
                return false;
        }
        return true;
    }
    bool Gates() {
        for (std::size_t i = 0; i < level_.gates.size(); ++i) {
            const std::string at = Indexed("gates", i);
            // Gates have no box of their own in the level, so the closed barrier and the raised
            // switch must bring one from the art. The other pieces are only drawn and need no box.
            if (!NeedBox(at + ".barrier", "gate_closed", false) ||
                !Need(at + ".barrier", "gate_open") || !Need(at + ".barrier", "gate_bars") ||
                !NeedBox(at + ".switch", "switch_up", false) ||
                !Need(at + ".switch", "switch_down") ||
                !Need(at + ".kind", "emblem_" + Lower(KindTag(level_.gates[i].kind))))
                return false;
        }
        return true;
    }
    bool Variant() {
        std::string where, what;
        // The variant check fills in the place and the reason, and Fail turns them into the usual
        // message and returns false.
        return levelbuild::CheckVariant(level_, art_, &where, &what) || Fail(where, what);
    }
    bool Roads() { return level_.roads.empty() || Need("roads", "road_tile"); }
    bool Scenery() {
        for (std::size_t i = 0; i < level_.scenery.size(); ++i)
            if (!Need(Indexed("scenery", i) + ".sprite", level_.scenery[i].sprite)) return false;
        return true;
    }

    const LevelData& level_;
};

// Holds references to the level and the art, so it must not outlive them; it is used as a
// temporary for a single Run. The variant pieces are the state its steps share: they are filled
// before the characters, which may hang under them, and read again for the camera introduction.
class Builder {
  public:
    Builder(const LevelData& level, const ArtManifest& art, GameObject* root)
        : level_(level), art_(art), root_(root) {}

    void Run() {
        // Later boxes win the point queries of a stroke's release, so goals come after the
        // roads and hazards that may lie under them.
        for (const LevelScenery& s : level_.scenery) Scenery(s);
        for (const LevelRoad& r : level_.roads) Road(r);
        for (const LevelHazard& h : level_.hazards) Hazard(h);
        BuildMovers(level_, art_, root_);
        for (const LevelGate& g : level_.gates) Gate(g);
        for (const LevelPickup& p : level_.pickups) Pickup(p);
        for (const LevelGoal& g : level_.goals) Goal(g);
        // Must come before the characters, since both their parent object and their Player
        // component are chosen with these pieces.
        pieces_ = BuildVariantPieces(level_, art_, root_);
        std::vector<Player*> characters;
        for (std::size_t i = 0; i < level_.characters.size(); ++i)
            characters.push_back(Character(level_.characters[i], i));
        // Comes last because it needs the finished character and the saucers. The introduction is
        // tied to the first character in the level's list.
        if (level_.special) Special(*characters.front());
    }

  private:
    void Scenery(const LevelScenery& s) {
        GameObject* obj = Place(s.sprite, root_, s.position);
        obj->transform.localScale = {s.scale, s.scale, 1};
        // The stacking order comes from the level here, not from the fixed sorting constants.
        AddSprite(obj, s.sprite, s.sorting)->flipX = s.flipX;
    }

    void Road(const LevelRoad& r) {
        GameObject* obj = Place("Road", root_, r.position);
        obj->tag = "Road";
        auto* picture = AddSprite(obj, "road_tile", kSortRoad);
        // The picture keeps its length along x and is turned as a whole, while the box swaps its
        // sides instead. A vertical road of length 4 and width 1 has a 4 by 1 picture turned by 90
        // degrees and a box 1 wide and 4 high.
        picture->size = {r.length, r.width};
        // The box stays axis-aligned when its object turns.
        if (r.vertical) obj->transform.localRotationZ = 90;
        AddBox(obj, {{0, 0}, r.vertical ? Vec2{r.width, r.length} : Vec2{r.length, r.width}});
    }

    void Hazard(const LevelHazard& h) {
        GameObject* obj = Place("ObsDeath", root_, h.position);
        obj->tag = "ObsDeath";
        // The scale sits on the object, not on the picture alone, so whatever hangs on the object
        // shares it.
        obj->transform.localScale = {h.scale, h.scale, 1};
        AddSprite(obj, h.sprite, kSortHazard);
        AddBox(obj, h.box.value_or(*art_.WorldSprite(h.sprite)->box));
    }

    // A kind-tinted piece of the gate kit with the kind's emblem over it; returns the emblem.
    GameObject* GatePiece(GameObject* obj, const std::string& sprite, PlayerType kind) {
        // The tint goes on the piece only; the emblem above it keeps its own colours.
        AddSprite(obj, sprite, kSortGate)->color = art_.Tint(kind);
        const ArtSprite* art = art_.WorldSprite(sprite);
        // Without an emblem spot in the art, the emblem sits at the centre of the piece. As a
        // child, it moves and turns with it.
        GameObject* emblem = Place("Emblem", obj, art->emblem.value_or(Vec2{}));
        emblem->transform.localScale = {art->emblemScale, art->emblemScale, 1};
        // Within a gate the orders are -2 for the bars, -1 for the barrier and switch and 0 for
        // the emblem, so the emblem covers the frame and the frame covers the bars.
        AddSprite(emblem, "emblem_" + Lower(KindTag(kind)), kSortGate + 1);
        return emblem;
    }

    void Gate(const LevelGate& g) {
        // The gate object sits at the root's origin, so the barrier and the switch keep the
        // positions the level gives them.
        GameObject* gate = Place(std::string("Gate") + KindTag(g.kind), root_, {});
        // A closed barrier is deadly, like a hazard, to a character whose stroke crossed it.
        GameObject* barrier = Place("Barrier", gate, g.barrierPosition);
        barrier->tag = "ObsDeath";
        if (g.vertical) barrier->transform.localRotationZ = 90;
        GameObject* emblem = GatePiece(barrier, "gate_closed", g.kind);
        // The bars alone, behind the posts, shown while they sink away as the gate opens.
        GameObject* bars = Place("Bars", barrier, {});
        AddSprite(bars, "gate_bars", kSortGate - 1)->color = art_.Tint(g.kind);
        // Hidden while the gate is closed, because the closed picture is what shows then.
        bars->SetActive(false);
        LevelBox box = *art_.WorldSprite("gate_closed")->box;
        if (g.vertical) box.size = {box.size.y, box.size.x};
        AddBox(barrier, box);

        GameObject* control = Place("Switch", gate, g.switchPosition);
        GatePiece(control, "switch_up", g.kind);
        AddBox(control, *art_.WorldSprite("switch_up")->box);
        // The lock sits on the switch and reaches the barrier, bars and emblem through pointers.
        // The switch starts with the raised picture, and the lock is given the names of the
        // lowered switch and the open barrier to change to.
        auto* lock = control->AddComponent<GateLock>();
        lock->playerType = g.kind;
        lock->barie = barrier;
        lock->control = control->GetComponent<engine::SpriteRenderer>();
        lock->sprOff = "switch_down";
        lock->barieOpen = "gate_open";
        lock->bars = bars;
        lock->emblem = emblem;
        // The open picture may hold its emblem in another place than the closed one, so the lock
        // gets that spot as well; it is the centre when the art names none.
        const Vec2 rest = art_.WorldSprite("gate_open")->emblem.value_or(Vec2{});
        lock->emblemOpen = {rest.x, rest.y, 0};
    }

    void Pickup(const LevelPickup& p) {
        GameObject* obj = Place(p.name, root_, p.position);
        // The tag says what kind of pick-up this is, while the name is what a character's item
        // list is matched against.
        obj->tag = p.tag;
        const std::string sprite = PickupLook(p);
        AddSprite(obj, sprite, kSortPickup);
        AddBox(obj, p.box.value_or(*art_.WorldSprite(sprite)->box));
    }

    void Goal(const LevelGoal& g) {
        const std::string sprite = GoalLookSprite(g);
        const ArtSprite* art = art_.WorldSprite(sprite);
        const Vec2 stand = g.stand.value_or(*art->stand);
        GameObject* obj = Place(std::string("Goal") + KindTag(g.kind), root_, g.position);
        // The tag carries the goal's kind, and the same kind is set on the ItemGoal below.
        obj->tag = KindTag(g.kind);
        // A toilet is drawn by its own bowl, which flushes.
        if (g.look != GoalLook::Toilet) AddSprite(obj, sprite, kSortGoal);
        // A release anywhere on the house or on the sand it stands on is taken.
        const Vec2 padAt = stand + kPadAboveStand;
        // The pad object further down is scaled by the same factor, so this size matches the drawn
        // sand. A pad picture 1.5 units wide with a factor of 2 counts as 3 units here.
        const Vec2 padSize = art_.WorldSprite(kPadSprite)->WorldSize() * g.pad;
        AddBox(obj, g.box.value_or(Union(*art->box, {padAt, padSize})));
        auto* goal = obj->AddComponent<ItemGoal>();
        goal->goalType = g.kind;
        // The first child is where an accepted path ends.
        Place("Stand", obj, stand);
        // Called after the standing spot is placed, so that anything it hangs on the goal comes
        // behind the first child.
        AddGoalLook(g, art_, obj);
        GameObject* pad = Place("Pad", obj, padAt);
        pad->transform.localScale = {g.pad, g.pad, 1};
        AddSprite(pad, kPadSprite, kSortPad);
        // Beside the goal, not under it, so the sparkles outlive the goal they pop from.
        GameObject* sparkle = Place("GoalSparkle", root_, g.position);
        AddBurst(sparkle, kGoalSparkles);
        // The goal keeps a pointer to the sparkles, since it cannot find them among its own
        // children.
        goal->effect = sparkle;
    }

    // The camera introduction on the level's root: the character sleeps and the saucers hold
    // their countdown, hidden, until the whole view shows.
    void Special(Player& character) {
        auto* special = root_->AddComponent<LevelSpecial>();
        character.SetEnabled(false);
        special->player = &character;
        // A level without saucers leaves this list empty, and then only the character is held
        // back.
        for (UFOCow* saucer : pieces_.saucers) {
            saucer->levelTuts = special;
            // The countdown text is optional on a saucer, so only those that have one are listed.
            if (saucer->txtTime) special->listUI.push_back(saucer->txtTime->gameObject());
        }
    }

    Player* Character(const LevelCharacter& c, std::size_t index) {
        GameObject* root =
            Place(KindTag(c.playerType), CharacterParent(pieces_, index, root_), c.position);
        // The root and the body carry different tags, so a hit on the body can be told from the
        // character as a whole.
        root->tag = "Player";
        // The variant pieces are passed along so that the kind of Player added can suit the level.
        // The fields common to every character are filled at the end of this method.
        Player* character = AddCharacter(root, level_, index, pieces_, art_);

        GameObject* body = Place("Body", root, {});
        body->tag = "PlayerHit";
        body->AddComponent<engine::BoxCollider2D>();
        auto* collider = body->AddComponent<PlayerCollider>();
        collider->goalType = c.playerType;

        GameObject* anim = Place("Anim", body, {});
        auto* skeleton = anim->AddComponent<engine::SkeletonAnimation>();
        // The name comes from the art's rig for this kind; the check has made sure that it is not
        // empty.
        skeleton->skeletonName = art_.RigName(c.playerType);
        skeleton->startingAnimation = "idle";
        skeleton->startingLoop = true;
        skeleton->sortingOrder = kSortCharacter;
        skeleton->color = engine::Color::White();
        auto* names = anim->AddComponent<AnimationNames>();
        // Maps the game's actions to the animation names of the rigs, so a rig that names its
        // animations otherwise needs other values here.
        names->Idle = "idle";
        names->Move = "walk";
        names->Move1 = "walk_back";
        names->Attack = "attack";
        names->Lose = "lose";
        names->Win = "win";
        names->playerType = c.playerType;
        // The collider and the Player share this one skeleton, so both act on the same animation.
        collider->spine = skeleton;

        CarriedItems(c, body, collider);
        GameObject* hit = Place("EffectHit", body, {});
        collider->effectHit = AddBurst(hit, kHitBurst);

        // Lies under the body so that it follows the character. It sorts at 9, just behind the
        // skeleton at 10, and stays hidden until it is wanted.
        GameObject* effect = Place("EffectWin", body, kEffectAt);
        AddSprite(effect, "effect_glow", kSortEffect);
        effect->SetActive(false);

        // The level gives the start in the same space as the character, but a child needs an
        // offset. A character at (2, 1) with a start at (5, 1) gets (3, 0); without a start of its
        // own the offset is zero.
        GameObject* start = Place("InitPos", root, c.initPos.value_or(c.position) - c.position);
        GameObject* touch = Place("TouchArea", root, {});
        // A shape only: kept out of the trigger world so it never hides a goal from a release.
        AddBox(touch, c.touchArea)->enabled = false;

        const engine::Color tint = art_.Tint(c.playerType);
        GameObject* lineObj = Place("Line", root, {});
        auto* line = lineObj->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = kLineWidth;
        line->startColor = line->endColor = tint;
        // The brush in use draws the line: plain, or with its sticker twice as wide.
        auto* look = lineObj->AddComponent<LineItem>();
        look->plainWidth = kLineWidth;
        look->stickerWidth = 2 * kLineWidth;
        look->listTexutres = StickerTextures();

        // Without guide points no object is made, and the character's guide pointer is not set
        // here.
        if (!c.lineTut.empty()) {
            GameObject* guide = Place("LineTut", root, {});
            auto* dots = guide->AddComponent<engine::LineRenderer>();
            dots->startWidth = dots->endWidth = kGuideWidth;
            // The guide has the tint of the character's own line at half opacity, so the two can
            // be told apart.
            dots->startColor = dots->endColor = engine::Color{tint.r, tint.g, tint.b, kGuideAlpha};
            dots->texture = "route_dot";
            for (Vec2 p : c.lineTut) dots->points.push_back({p.x, p.y, 0});
            character->lineTut = guide;
        }

        // Stands for the sticker the brush draws along the path; the stickers themselves come
        // from the "ParSticker" pool.
        GameObject* sticker = Place("ParSticker", root, {});
        sticker->SetActive(false);
        character->parSticker = sticker;

        character->playerType = c.playerType;
        character->goalChoose = c.goalChoose;
        character->isOneWay = c.isOneWay;
        character->line = line;
        // Points at the body, not the root, so the body can move while the start and the touch
        // area stay with the root.
        character->player = &body->transform;
        character->spine = skeleton;
        character->initPos = &start->transform;
        // The touch area's own transform is handed over; its disabled box gives the shape.
        character->posHitFirst = &touch->transform;
        character->effectWin = effect;
        character->dirStart = c.dirStart;
        character->canCollect = c.canCollect;
        character->numCollect = c.numCollect;
        return character;
    }

    // The items the body shows as it collects, named as the pick-ups they stand for and drawn
    // as the first pick-up of that name.
    void CarriedItems(const LevelCharacter& c, GameObject* body, PlayerCollider* collider) {
        const std::string own = PickupTagOf(c.playerType);
        std::vector<std::string> names = c.items;
        // A level that lists no items still gives these kinds their own one: a Girl gets "Cake".
        // Other kinds then carry nothing.
        if (names.empty() && !own.empty()) names.push_back(own);
        // Pointers to the collider's three fields let the loop fill them by index; names after the
        // third are ignored.
        GameObject** slots[] = {&collider->item, &collider->item1, &collider->item2};
        for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
            // Starts from the picture of the kind's own pick-up and gives way to the first pick-up
            // in the level with the wanted name. A Girl's "Cake" is thus drawn as "pickup_cake"
            // unless a pick-up of that name has its own sprite.
            std::string sprite = own.empty() ? std::string() : PickupSprite(own);
            for (const LevelPickup& p : level_.pickups)
                if (p.name == names[i]) {
                    sprite = PickupLook(p);
                    break;
                }
            // The slot is left as it was and the index still moves on, so later items keep the
            // slot that matches their place in the list.
            if (sprite.empty()) continue;
            GameObject* item = Place(names[i], body, kCarriedAt);
            item->transform.localScale = {kCarriedScale, kCarriedScale, 1};
            AddSprite(item, sprite, kSortCarried);
            // Hidden until the item is collected.
            item->SetActive(false);
            *slots[i] = item;
        }
    }

    const LevelData& level_;
    const ArtManifest& art_;
    GameObject* root_;
    levelbuild::VariantPieces pieces_;
};

}  // namespace

std::string GoalSprite(PlayerType kind) {
    // The art's sprite names are in lower case, so the kind's tag is lowered before it is added to
    // the prefix.
    return "goal_" + Lower(KindTag(kind));
}

std::string PickupSprite(const std::string& tag) {
    return "pickup_" + Lower(tag);
}

std::string PickupLook(const LevelPickup& pickup) {
    // The sprite in the level wins over the tag: tag "Cake" alone gives "pickup_cake". The check
    // and the builder both call this, so they agree on the picture.
    return pickup.sprite.empty() ? PickupSprite(pickup.tag) : pickup.sprite;
}

std::string PickupTagOf(PlayerType kind) {
    switch (kind) {
        case PlayerType::Girl:
            return "Cake";
        case PlayerType::BookBoy:
            return "Book";
        case PlayerType::FootballBoy:
            return "Ball";
        default:
            // The empty tag means that the kind has no pick-up of its own; callers test for it
            // before making a sprite name.
            return {};
    }
}

engine::GameObject* BuildLevelTemplate(const LevelData& level, const ArtManifest& art,
                                       engine::GameObject* parent, const std::string& name,
                                       std::string* error) {
    // Both checks run before the root is created, so a failure returns null and leaves the parent
    // untouched.
    if (!ArtCheck(level, art).Run(error) || !CheckMoverArt(level, art, error)) return nullptr;
    GameObject* root = GameObject::Create(name, parent);
    // Inactive before anything is added, so nothing in it wakes until the level is played.
    root->SetActive(false);
    // The root carries the level's own facts, so they can be read from the template without the
    // level data.
    auto* info = root->AddComponent<LevelInfo>();
    info->file = level.file;
    info->title = level.title;
    info->solution = level.solution;
    info->characterCount = level.characters.size();
    Builder(level, art, root).Run();
    return root;
}

}  // namespace game
