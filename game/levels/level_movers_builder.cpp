/*
 * Turns a level's parsed moving things into game objects, in two passes over the same level and
 * art. CheckMoverArt walks the sprites and boxes the level calls for and stops at the first one
 * the art lacks. BuildMovers returns nothing, so the check is where a lack becomes a message. It
 * then puts decorations, the bus, platforms and monsters under the root, one function for each
 * kind, with the sorting constants placing their sprites among the rest of the level.
 */
#include "game/levels/level_movers_builder.h"

#include "engine/motion/waypoint_path.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/bus_move.h"
#include "game/gameplay/monster_moving.h"
#include "game/gameplay/moving_platform.h"
#include "game/gameplay/scenery_motion.h"
#include "game/levels/art_needs.h"
#include "game/levels/level_build_parts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace levelbuild;

// Back to front, among the level's sorting orders (goals 2, pick-ups 3, characters 10).
constexpr int kSortRoute = -3;
// The faces in the windows use this order plus one, which is 2, the same as the goals.
constexpr int kSortBus = 1;
constexpr int kSortStop = 0;  // behind the bus
constexpr int kSortPlatform = 4;
constexpr int kSortMonster = 5;
// Above the monster's own 5, so the effect covers the monster that shows it.
constexpr int kSortTaken = 6;

constexpr float kRouteWidth = 0.09f;
constexpr const char* kRouteColor = "#4B3763";  // the bull's purple
constexpr float kRouteAlpha = 0.7f;

// Where the bus's windows are, on the art drawn facing left, and how big a face is in one.
constexpr Vec2 kWindows[] = {{-0.32f, 0.12f}, {0.12f, 0.12f}, {0.56f, 0.12f}};
constexpr float kWindowFace = 0.42f;
constexpr Vec2 kStopBeside{-0.95f, 0.35f};  // the stop sign, just behind the bus's nose

// Bus() pairs these by index with kWindows and with its seats, so the three must stay in the same
// order: girl, book, ball.
constexpr const char* kFaces[] = {"girl_head", "bookboy_head", "footballboy_head"};

Vec3 At(Vec2 p) {
    return {p.x, p.y, 0};
}

// Names a list entry for messages the way the file counts it, from 0: the third monster is
// "monsters[2]".
std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

class MoverArtCheck : public ArtNeeds {
  public:
    MoverArtCheck(const LevelData& level, const ArtManifest& art)
        : ArtNeeds(level.file, art), level_(level) {}

    bool Run() {
        for (std::size_t i = 0; i < level_.monsters.size(); ++i) {
            const LevelMonster& m = level_.monsters[i];
            if (!NeedBox(Indexed("monsters", i) + ".sprite", m.sprite, m.box.has_value()))
                return false;
        }
        for (std::size_t i = 0; i < level_.platforms.size(); ++i) {
            const LevelPlatform& p = level_.platforms[i];
            if (!NeedBox(Indexed("platforms", i) + ".sprite", p.sprite, p.box.has_value()))
                return false;
        }
        // Monsters and platforms both lay a route through AddRoute, so an entry in either list
        // makes the dot texture necessary.
        if ((!level_.monsters.empty() || !level_.platforms.empty()) &&
            !Need("monsters", "route_dot"))
            return false;
        // Needed for the monster's "Taken" child; platforms have no such child.
        if (level_.monsters.size() && !Need("monsters", "effect_hit")) return false;
        if (level_.bus) {
            if (!Need("bus", "bus") || !Need("bus", "bus_stop")) return false;
            for (const char* face : kFaces)
                if (!Need("bus", face)) return false;
        }
        for (std::size_t i = 0; i < level_.decorations.size(); ++i)
            if (!Need(Indexed("decorations", i) + ".sprite", level_.decorations[i].sprite))
                return false;
        return true;
    }

  private:
    const LevelData& level_;
};

// The dotted line a mover follows, drawn on the ground under it.
void AddRoute(GameObject* root, const std::vector<Vec2>& points) {
    GameObject* obj = Place("Route", root, {});
    auto* dots = obj->AddComponent<engine::LineRenderer>();
    dots->startWidth = dots->endWidth = kRouteWidth;
    engine::Color tint = engine::Color::FromHex(kRouteColor);
    // The hex text holds only red, green and blue, so the transparency is set apart from it.
    tint.a = kRouteAlpha;
    dots->startColor = dots->endColor = tint;
    dots->texture = "route_dot";
    dots->sortingOrder = kSortRoute;
    for (Vec2 p : points) dots->points.push_back(At(p));
}

// Art drawn facing left turns to face a first leg that goes right.
void FaceFirstLeg(GameObject* obj, Vec2 from, Vec2 to) {
    // Flips by negating the scale, so it must run after the scale is set. At scale 1.5, a leg from
    // x 1 to x 4 gives -1.5; a leg to the left or straight up keeps 1.5.
    if (to.x > from.x) obj->transform.localScale.x = -obj->transform.localScale.x;
}

// Animation state only: the picture is the object's sprite.
engine::SkeletonAnimation* AddAnimationState(GameObject* obj, const char* first) {
    auto* anim = obj->AddComponent<engine::SkeletonAnimation>();
    anim->startingAnimation = first;
    anim->startingLoop = true;
    return anim;
}

// The route must hold at least two points, as the first leg is read from route[0] and route[1];
// ReadMonster asks for 2 when it reads the file.
void Monster(const LevelMonster& m, const ArtManifest& art, GameObject* root) {
    std::vector<Vec2> dots = m.route;
    // A looping walk also goes from the last point back to the first, so the dots need that
    // closing leg: A, B, C is drawn as A, B, C, A. The waypoints below keep the plain route.
    if (m.loop == engine::PathLoop::Loop) dots.push_back(m.route.front());
    AddRoute(root, dots);

    GameObject* obj = Place("Monster", root, m.route.front());
    obj->tag = "Monster";
    obj->transform.localScale = {m.scale, m.scale, 1};
    FaceFirstLeg(obj, m.route[0], m.route[1]);
    // The first child shows when the monster takes a goal.
    GameObject* taken = Place("Taken", obj, {});
    AddSprite(taken, "effect_hit", kSortTaken);
    // Any other child of the monster has to be placed after this one, or "Taken" is no longer the
    // first.
    taken->SetActive(false);
    AddSprite(obj, m.sprite, kSortMonster);
    AddBox(obj, m.box.value_or(*art.WorldSprite(m.sprite)->box));

    auto* path = obj->AddComponent<engine::WaypointPath>();
    for (Vec2 p : m.route) path->waypoints.push_back(At(p));
    path->loop = m.loop;
    path->speed = 0;  // still until the characters walk
    auto* monster = obj->AddComponent<MonsterMoving>();
    // The file's speed goes here and not to the path, whose own speed starts at 0.
    monster->movementSpeed = m.speed;
    monster->path = path;
}

void Platform(const LevelPlatform& p, const ArtManifest& art, GameObject* root) {
    AddRoute(root, {p.position, p.to});
    GameObject* obj = Place("MovingPlatform", root, p.position);
    obj->tag = "Monster";
    obj->transform.localScale = {p.scale, p.scale, 1};
    FaceFirstLeg(obj, p.position, p.to);
    AddSprite(obj, p.sprite, kSortPlatform);
    AddBox(obj, p.box.value_or(*art.WorldSprite(p.sprite)->box));
    auto* platform = obj->AddComponent<MovingPlatform>();
    // A duration, not a speed: a longer drive in the same time is a faster one. Four units in 2
    // seconds average 2 units a second.
    platform->time = p.time;
    platform->posEnd = At(p.to);
    platform->anim = AddAnimationState(obj, "idle");
}

void Bus(const LevelBus& b, GameObject* root) {
    // The sideways offset turns with the bus. For a stop at (2, 0) the sign stands at (1.05, 0.35)
    // when dirStart is 1 and at (2.95, 0.35) when it is -1.
    GameObject* stop =
        Place("BusStop", root, b.stop + Vec2{kStopBeside.x * b.dirStart, kStopBeside.y});
    AddSprite(stop, "bus_stop", kSortStop);
    stop->SetActive(false);

    GameObject* obj = Place("Bus", root, b.position);
    // With dirStart -1 the negative scale mirrors the faces placed under the bus too, so kWindows
    // needs only the left-facing positions.
    obj->transform.localScale = {b.dirStart, 1, 1};
    AddSprite(obj, "bus", kSortBus);
    auto* bus = obj->AddComponent<BusMove>();
    bus->posMove = At(b.stop);
    // Only the height is chosen here: a stop at y 1.5 without leaveY gives (0, 1.5, 0).
    bus->posMoveEnd = {0, b.leaveY.value_or(b.stop.y), 0};
    bus->time = b.time;
    bus->busAnim = AddAnimationState(obj, "idle");
    bus->posHit = stop;
    // Addresses of the three BusMove members, so one loop can fill them in step with kFaces and
    // kWindows.
    GameObject** seats[] = {&bus->objGirl, &bus->objBook, &bus->objBall};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* face = Place(kFaces[i], obj, kWindows[i]);
        face->transform.localScale = {kWindowFace, kWindowFace, 1};
        AddSprite(face, kFaces[i], kSortBus + 1);
        face->SetActive(false);
        *seats[i] = face;
    }
}

void Decoration(const LevelDecoration& d, GameObject* root) {
    GameObject* obj = Place(d.sprite, root, d.position);
    obj->transform.localScale = {d.scale, d.scale, 1};
    AddSprite(obj, d.sprite, d.sorting)->flipX = d.flipX;
    switch (d.motion) {
        case DecorationMotion::Rotate:
            obj->AddComponent<Rotate>();
            break;
        case DecorationMotion::Loop: {
            auto* loop = obj->AddComponent<MoveLoop>();
            // A loop is given both ends of its way, while a slide gets the far end and a time.
            loop->posEnd = At(d.to);
            loop->posInit = At(d.position);
            break;
        }
        case DecorationMotion::Slide: {
            auto* slide = obj->AddComponent<LineMove>();
            slide->posMove = At(d.to);
            slide->time = d.time;
            break;
        }
    }
}

}  // namespace

bool CheckMoverArt(const LevelData& level, const ArtManifest& art, std::string* error) {
    MoverArtCheck check(level, art);
    if (check.Run()) return true;
    // Written only on failure, and the caller may pass null when the reason does not matter.
    if (error) *error = check.error();
    return false;
}

// The lists may be empty and the bus absent, so a level without moving things adds nothing to the
// root.
void BuildMovers(const LevelData& level, const ArtManifest& art, engine::GameObject* root) {
    for (const LevelDecoration& d : level.decorations) Decoration(d, root);
    if (level.bus) Bus(*level.bus, root);
    for (const LevelPlatform& p : level.platforms) Platform(p, art, root);
    for (const LevelMonster& m : level.monsters) Monster(m, art, root);
}

}  // namespace game
