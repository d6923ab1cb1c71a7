#pragma once
// Objects the scene owns (game objects and components) and the handles the game holds to them.
// A handle reads as missing once its target has been freed; using a missing handle throws
// MissingObject, which the failure barrier turns into "this operation stops here".
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when an operation reaches for an object that is not there.
class MissingObject : public std::runtime_error {
  public:
    explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

struct Lifetime {
    bool alive = true;
};

class Object {
  public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

  private:
    std::shared_ptr<Lifetime> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p), life_(p ? static_cast<const Object*>(p)->lifetime() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return (p_ && life_->alive) ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    T* require() const {
        T* g = get();
        if (!g) throw MissingObject(p_ ? "object was destroyed" : "object is missing");
        return g;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }

  private:
    T* p_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

// Reaches through a pointer that may be null, stopping the operation when it is.
template <class T>
T& need(T* p, const char* what = "object is missing") {
    if (!p) throw MissingObject(what);
    return *p;
}

}  // namespace engine
