#pragma once
// Keeps one notification observer registered for as long as it lives. Move-only; destroying it (or
// remove()) unregisters the observer, also from inside a post, and after the centre is gone or reset.

#include <functional>

namespace platform {

class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::function<void()> remover) : remover_(std::move(remover)) {}
    ~ObserverToken() { remove(); }

    ObserverToken(ObserverToken&& other) noexcept : remover_(std::move(other.remover_)) { other.remover_ = nullptr; }
    ObserverToken& operator=(ObserverToken&& other) noexcept {
        if (this != &other) {
            remove();
            remover_ = std::move(other.remover_);
            other.remover_ = nullptr;
        }
        return *this;
    }
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    void remove() {
        auto remover = std::move(remover_);
        remover_ = nullptr;
        if (remover) remover();
    }
    bool isActive() const { return static_cast<bool>(remover_); }

private:
    std::function<void()> remover_;
};

}  // namespace platform
