/*
 * Implements the scene tree's transform arithmetic, sibling order and lookups by path or tag.
 * World values are computed on each call by recursing through the parents, so nothing here needs
 * refreshing after a local field changes. Operations that change an object's state, such as
 * creation, activation, re-parenting and destruction, are passed to World, while lookups walk the
 * root list and each object's children directly.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_placement.h"

namespace engine {

namespace {
std::uint64_t& CreationCounter() {
    static std::uint64_t n = 0;
    // Incremented before use, so the first object gets 1 and a smaller creationOrder means an
    // earlier object.
    return n;
}

Vec3 Rotate(Vec3 v, float degrees) {
    // Skips the trigonometry and returns the vector exactly. Otherwise the turn is
    // counter-clockwise about z: (1, 0) by 90 degrees becomes (0, 1) up to rounding.
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : path) {
        if (ch == '/') {
            // Empty segments are dropped: "/Panel//Button/" gives Panel and Button, and an empty
            // path gives no parts.
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

GameObject* FindChild(const std::vector<GameObject*>& list, const std::string& name) {
    for (auto* g : list)
        if (g->name == name && !g->destroyRequested()) return g;
    return nullptr;
}
}  // namespace

Object::Object() : handle_(ObjectSlots::Acquire()), creationOrder_(++CreationCounter()) {}
Object::~Object() {
    // The base destructor runs last, so the handle is still held while the derived destructors
    // run.
    ObjectSlots::Release(handle_);
}

Component::~Component() = default;
Transform& Component::transform() const {
    // AddComponent sets the object only after the component's constructor has returned, so neither
    // this nor tag() may be used inside that constructor.
    return gameObject_->transform;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}

// --- Transform -------------------------------------------------------------------------------

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldPlacement(*this).Map(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the parent placement in reverse order: position, then rotation, then scale. For a
    // transform at (10, 0) turned 90 degrees with scale 2, world (10, 4) becomes (0, 4), then (4,
    // 0), then (2, 0).
    Vec3 d = Rotate(world - position(), -rotationZ());
    Vec3 s = lossyScale();
    // An axis with zero scale cannot be inverted and yields 0 rather than dividing by zero.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, d.z};
}

Vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition;
    return p->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    Transform* p = parent();
    // Angles add up without wrapping: 350 under a parent at 20 gives 370.
    return p ? p->rotationZ() + localRotationZ : localRotationZ;
}

void Transform::SetRotationZ(float worldDegrees) {
    Transform* p = parent();
    localRotationZ = p ? worldDegrees - p->rotationZ() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    // Multiplies axis by axis and ignores rotation, so the skew of a turned child under an
    // unevenly scaled parent is not represented.
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

int Transform::childCount() const {
    return int(gameObject()->children().size());
}

Transform* Transform::GetChild(int i) const {
    auto& ch = gameObject()->children();
    if (i < 0 || i >= int(ch.size())) {
        EngineAssert(false, "GetChild(" + std::to_string(i) + ") out of range on '" +
                                gameObject()->name + "'");
        return nullptr;
    }
    return &ch[size_t(i)]->transform;
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = gameObject()->Find(path);
    return g ? &g->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    const auto& list =
        gameObject()->parent() ? gameObject()->parent()->children() : World::Get().roots();
    auto it = std::find(list.begin(), list.end(), gameObject());
    // -1 means the object is in neither its parent's children nor the root list.
    return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int i) {
    GameObject* p = gameObject()->parent();
    // Root objects are not reordered; the call has no effect on them.
    if (!p) return;
    auto& list = p->children_;
    auto it = std::find(list.begin(), list.end(), gameObject());
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the size is the last valid slot: with three children two remain,
    // and index 2 or more appends.
    i = std::clamp(i, 0, int(list.size()));
    list.insert(list.begin() + i, gameObject());
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the huge index into the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// --- GameObject ------------------------------------------------------------------------------

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return World::Get().CreateObject(name, parent);
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    World::Get().SetActive(this, active);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    World::Get().SetParent(this, parent, worldPositionStays);
}

void GameObject::AttachComponent(Component* c) {
    World::Get().OnComponentAdded(c);
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    // An empty path has no parts, so the result is this object itself; FindPath returns null for
    // one.
    for (auto& part : SplitPath(path)) {
        cur = FindChild(cur->children_, part);
        if (!cur) return nullptr;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindPath(const std::string& path) {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    GameObject* cur = FindChild(World::Get().roots(), parts[0]);
    // The loop stops at the first segment that is not found, leaving `cur` null as the result.
    for (size_t i = 1; cur && i < parts.size(); ++i) cur = FindChild(cur->children_, parts[i]);
    return cur;
}

namespace {
void CollectTagged(GameObject* g, const std::string& tag, std::vector<GameObject*>& out) {
    // An object awaiting destruction hides its whole subtree.
    if (g->destroyRequested()) return;
    if (g->activeInHierarchy() && g->tag == tag) out.push_back(g);
    // Depth first, so a parent comes before its children and siblings keep their order.
    for (auto* c : g->children()) CollectTagged(c, tag, out);
}
}  // namespace

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* r : World::Get().roots()) CollectTagged(r, tag, out);
    return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    // The first match in tree order, not the earliest created.
    return all.empty() ? nullptr : all.front();
}

void Destroy(GameObject* obj) {
    if (obj) World::Get().RequestDestroy(obj);
}
void Destroy(Component* component) {
    if (component) World::Get().RequestDestroy(component);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (obj) World::Get().MarkPersistent(obj);
}

}  // namespace engine
