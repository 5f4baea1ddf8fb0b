// A sound clip by name, as the scene data and audio sources hold it. Naming a clip loads
// nothing: the device opens it the first time a source plays it or asks its length, and keeps it.
// Copies share one immutable name, so passing clips around never allocates.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ck {

class AudioClip {
public:
    AudioClip() = default;  // no clip: a source holding it plays nothing
    explicit AudioClip(std::string_view name)
        : name_(name.empty() ? nullptr : std::make_shared<const std::string>(name)) {}

    [[nodiscard]] bool empty() const noexcept { return name_ == nullptr; }
    explicit operator bool() const noexcept { return !empty(); }
    // The file stem under the sound folder ("push" for push.ogg); empty for no clip.
    [[nodiscard]] std::string_view name() const noexcept {
        return name_ ? std::string_view(*name_) : std::string_view();
    }

    friend bool operator==(const AudioClip& a, const AudioClip& b) noexcept { return a.name() == b.name(); }

private:
    std::shared_ptr<const std::string> name_;
};

}  // namespace ck
