#pragma once
// The handler lists behind the event hub. A handler is a behaviour and one of its methods;
// two handlers are the same when both the object and the method are.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"

namespace game {

class DelegateManager;

template <class Signature>
class HubHandler;

template <class... Args>
class HubHandler<void(Args...)> {
  public:
    // T is the subscriber, M the class that declares the method (T itself or a base of it).
    template <class T, class M>
    HubHandler(T* target, void (M::*method)(Args...))  // NOLINT: braced {this, &T::M} on purpose
        : bound_(std::make_shared<Bound<T, M>>(target, method)) {
        static_assert(std::is_base_of_v<engine::Behaviour, T>, "hub handlers are behaviours");
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the subscriber");
        static_assert(std::is_base_of_v<engine::Behaviour, M>,
                      "the method must be a behaviour's own, not a mixin's");
    }

    // The same object and the same member, whichever pointer type either side was made with:
    // a variant that subscribes through its own type is removed through its base's.
    bool operator==(const HubHandler& other) const {
        return bound_->object == other.bound_->object && bound_->member == other.bound_->member;
    }
    void operator()(Args... args) const { bound_->Call(args...); }

  private:
    using Member = void (engine::Behaviour::*)(Args...);

    struct Base {
        Base(const void* object, Member member) : object(object), member(member) {}
        virtual ~Base() = default;
        virtual void Call(Args... args) const = 0;
        const void* object;  // the complete object, whatever base the subscriber was seen as
        // The method seen from the common base; an override and the method it overrides share a
        // slot, so they compare equal.
        Member member;
    };
    template <class T, class M>
    struct Bound final : Base {
        Bound(T* target, void (M::*method)(Args...))
            : Base(dynamic_cast<const void*>(static_cast<const engine::Behaviour*>(target)),
                   static_cast<Member>(static_cast<void (T::*)(Args...)>(method))),
              ref(target),
              method(method) {}
        void Call(Args... args) const override {
            // A subscriber that forgot to leave before being destroyed: skip it rather than
            // touch freed memory.
            T* live = ref.Get();
            if (live == nullptr) {
                engine::EngineAssert(false, "a hub handler outlived its destroyed object");
                return;
            }
            (live->*method)(args...);  // virtual methods reach the override
        }
        engine::ObjectRef<T> ref;
        void (M::*method)(Args...);
    };
    std::shared_ptr<const Base> bound_;
};

// An event reached only through Add and Remove; raised by its DelegateManager operation.
template <class Signature>
class HubEvent;

template <class... Args>
class HubEvent<void(Args...)> {
  public:
    using Handler = HubHandler<void(Args...)>;

    // Appends; a handler added twice is called twice.
    void Add(const Handler& handler) { handlers_.push_back(handler); }
    template <class T, class M>
    void Add(T* target, void (M::*method)(Args...)) {
        Add(Handler(target, method));
    }
    // Removes the last matching entry; nothing when there is none.
    void Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class T, class M>
    void Remove(T* target, void (M::*method)(Args...)) {
        Remove(Handler(target, method));
    }

    std::size_t Count() const { return handlers_.size(); }

  private:
    friend class DelegateManager;

    // Calls the handlers as the list stood when the raise began: changes made by a handler take
    // effect from the next raise.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }
    void Clear() { handlers_.clear(); }

    std::vector<Handler> handlers_;
};

// A public field that subscribers also combine with directly: `hub.dlgCanMove += {this, &M};`.
template <class Signature>
class HubDelegate : public HubEvent<Signature> {
  public:
    using typename HubEvent<Signature>::Handler;
    HubDelegate& operator+=(const Handler& handler) {
        this->Add(handler);
        return *this;
    }
    HubDelegate& operator-=(const Handler& handler) {
        this->Remove(handler);
        return *this;
    }
};

}  // namespace game
