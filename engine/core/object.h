#pragma once
// Objects of the scene tree: Object (named, handle-checked), Transform, Component and GameObject.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object_memory.h"
#include "engine/core/object_ref.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;
class Component;
class Behaviour;
class PointerDownHandler;

class Object {
  public:
    Object();
    virtual ~Object();
    // Scene objects live in the object memory (object_memory.h); the virtual destructor hands
    // the most derived class's size back.
    static void* operator new(std::size_t size) { return object_memory::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { object_memory::Free(p, size); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectSlots::Handle handle() const { return handle_; }
    std::uint64_t creationOrder() const { return creationOrder_; }

  private:
    ObjectSlots::Handle handle_;
    std::uint64_t creationOrder_;
};

// Position, scale and z rotation relative to the parent; world values go through the parents.
// A transform exists only as its object's `transform` field, which is how it finds its object
// without keeping a pointer to it (one field less in the line a frame reads).
class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise

    GameObject* gameObject() const;
    Transform* parent() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    int childCount() const;
    Transform* GetChild(int i) const;
    // A child by name path ("Panel/ButtonNext"), inactive ones included; null when absent.
    Transform* Find(const std::string& path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();

  private:
    friend class GameObject;
    Transform() = default;
};

class Component : public Object {
    ENGINE_COMPONENT(Component, Component)
  public:
    ~Component() override;
    GameObject* gameObject() const { return gameObject_; }
    // The record of the class it was added as (Component for one made outside AddComponent).
    const ComponentType* componentType() const { return type_; }
    template <class T>
    bool Is() const {
        return type_->IsA(&kComponentType<T>);
    }
    // This component as a T, or null when it is not one.
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = &kComponentType<Component>;
};

class GameObject : public Object {
  public:
    // Made in the scene being built or running, under `parent` when given.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    // What a frame reads comes first: the transform, the flags and the parent share the first
    // cache line (all that trigger boxes, tweens and movers read), the components the second,
    // and the name and tag come last.
    Transform transform;

  private:
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;

  public:
    int layer = 0;

  private:
    // Where a root object sits in the world's root list, so destroying one does not search it.
    // It fills the gap before the components.
    std::uint32_t rootIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<GameObject*> children_;

  public:
    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Descendant by name path relative to this object, inactive ones included.
    GameObject* Find(const std::string& path) const;

    // Scene-wide lookups for wiring and tests; never in a hot path. The first segment of the path
    // names a root object (inactive roots included).
    static GameObject* FindPath(const std::string& path);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Asks the cache for the two lines a frame reads of this object, ahead of a walk over many.
    void PrefetchFrameData() const {
        __builtin_prefetch(&transform);
        __builtin_prefetch(&components_);
    }

  private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void AttachComponent(Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
};

// Deferred to the end of the frame; OnDisable then OnDestroy run then.
void Destroy(GameObject* obj);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* obj);

// The object around a transform. GameObject has no virtual base, so the field's offset is fixed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline GameObject* Transform::gameObject() const {
    constexpr std::size_t offset = offsetof(GameObject, transform);
    return reinterpret_cast<GameObject*>(reinterpret_cast<char*>(const_cast<Transform*>(this)) -
                                         offset);
}
#pragma GCC diagnostic pop

inline Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? &p->transform : nullptr;
}

template <class T>
void ObjectRef<T>::Reset(T* target) {
    ptr_ = target;
    handle_ = target ? static_cast<const Object*>(target)->handle() : ObjectSlots::Handle{};
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->gameObject_ = this;
    raw->type_ = &kComponentType<T>;
    static_assert(!std::is_base_of_v<PointerDownHandler, T> || std::is_base_of_v<Behaviour, T>,
                  "a press handler must be a Behaviour");
    components_.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const ComponentType* type = &kComponentType<T>;
    for (auto& c : components_)
        if (c->type_->IsA(type)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    const ComponentType* type = &kComponentType<T>;
    for (auto& c : components_)
        if (c->type_->IsA(type)) out.push_back(static_cast<T*>(c.get()));
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    const ComponentType* type = &kComponentType<T>;
    for (auto& c : components_)
        if (c->type_->IsA(type)) out.push_back(static_cast<T*>(c.get()));
    for (auto* ch : children_) ch->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
