#pragma once
// Type records of component classes, so GetComponent<T> compares records instead of trying casts.
//
// Every component class has one record, linked to the record of its base. A class declares its
// base with ENGINE_COMPONENT; a class that does not declare one is linked to its nearest declared
// ancestor. Every engine component declares itself, so a game class derived straight from one
// needs nothing. A game class that other components derive from, and that is looked up by, must
// declare itself, or lookups by it would miss its subclasses:
//
//     class Piece : public engine::Behaviour {
//         ENGINE_COMPONENT(Piece, engine::Behaviour)
//       public:
//         ...
//     };
#include <type_traits>

namespace engine {

class Component;
class PointerDownHandler;

struct ComponentType {
    const ComponentType* base = nullptr;  // null for Component itself
    int depth = 0;                        // links up to Component
    // A component of this class as its press handler side; null when the class has none. Kept
    // here rather than on every behaviour, so a behaviour stays small.
    PointerDownHandler* (*pointerDownHandler)(Component*) = nullptr;
    // Set only for a behaviour class sure to keep the empty Update it inherits, whose Update the
    // frame need not call (nor fetch the behaviour and its call table for).
    bool keepsEmptyUpdate = false;

    // This type is `other` or derives from it.
    constexpr bool IsA(const ComponentType* other) const {
        const ComponentType* t = this;
        for (int up = depth - other->depth; up > 0; --up) t = t->base;
        return t == other;
    }
};

#define ENGINE_COMPONENT(Self, Base) \
  public:                            \
    using ComponentSelf = Self;      \
    using ComponentBase = Base;

namespace detail {
// The declared base of T, or, when T declares nothing, its nearest declared ancestor.
template <class T>
using ComponentParent = std::conditional_t<std::is_same_v<typename T::ComponentSelf, T>,
                                           typename T::ComponentBase, typename T::ComponentSelf>;

template <class T>
constexpr ComponentType MakeComponentType();

template <class T>
PointerDownHandler* PointerDownHandlerOf(Component* c) {
    return static_cast<T*>(c);
}

template <class M>
struct MemberOwner {};
template <class C>
struct MemberOwner<void (C::*)()> {
    using type = C;
};

// True when T's Update is the one the behaviour base class declares (which does nothing): the
// base names itself as `EmptyUpdateOwner`. Anything else (an override anywhere between, an
// Update made private, an overload) counts as an Update that does something.
template <class T>
constexpr bool KeepsEmptyUpdate() {
    if constexpr (requires {
                      typename T::EmptyUpdateOwner;
                      typename MemberOwner<decltype(&T::Update)>::type;
                  })
        return std::is_same_v<typename MemberOwner<decltype(&T::Update)>::type,
                              typename T::EmptyUpdateOwner>;
    else
        return false;
}
}  // namespace detail

template <class T>
inline constexpr ComponentType kComponentType = detail::MakeComponentType<T>();

namespace detail {
template <class T>
constexpr ComponentType MakeComponentType() {
    if constexpr (std::is_same_v<T, Component>) {
        return {nullptr, 0};
    } else {
        static_assert(std::is_base_of_v<Component, T>, "not a component type");
        using Parent = ComponentParent<T>;
        PointerDownHandler* (*handler)(Component*) = nullptr;
        if constexpr (std::is_base_of_v<PointerDownHandler, T>) handler = &PointerDownHandlerOf<T>;
        return {&kComponentType<Parent>, kComponentType<Parent>.depth + 1, handler,
                KeepsEmptyUpdate<T>()};
    }
}
}  // namespace detail

}  // namespace engine
