// Engine services by type, for the engine's own components: they find the animation system, the
// sound device or the clock here without including the composition root that owns them.
//
// A service is provided by its owner, who keeps it alive while it is provided (or provides null
// before it goes); find() of a type nobody provided is null. Main thread only.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

namespace ck {

class Services {
public:
    template <class T>
    void provide(T* service) {
        void* erased = const_cast<std::remove_const_t<T>*>(service);  // handed back only as a T*
        for (auto& [key, value] : entries_) {
            if (key == keyOf<T>()) {
                value = erased;
                return;
            }
        }
        entries_.emplace_back(keyOf<T>(), erased);
    }

    template <class T>
    [[nodiscard]] T* find() const noexcept {
        for (const auto& [key, value] : entries_) {
            if (key == keyOf<T>()) return static_cast<T*>(value);
        }
        return nullptr;
    }

private:
    template <class T>
    static constexpr char kKey = 0;
    template <class T>
    [[nodiscard]] static const void* keyOf() noexcept {
        return &kKey<T>;
    }

    std::vector<std::pair<const void*, void*>> entries_;  // a handful: a scan beats hashing
};

}  // namespace ck
