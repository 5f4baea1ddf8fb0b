// A prefs store that lives only as long as the process: for tests, and for runs where the data
// folder cannot be used (the game then tells the player that progress will not be saved).
// commit() always succeeds and stores nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_map.hpp"
#include "engine/prefs/prefs_store.hpp"

namespace ck {

class MemoryPrefsStore final : public PrefsStore {
public:
    MemoryPrefsStore() = default;

    [[nodiscard]] std::int32_t getInt(std::string_view key) const override;
    [[nodiscard]] bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    [[nodiscard]] std::optional<std::string> getText(std::string_view key) const override;
    void setText(std::string_view key, std::string_view text) override;
    void eraseText(std::string_view key) override;
    Status commit() override;
    [[nodiscard]] bool persistent() const override { return false; }

private:
    PrefsMap values_;
    PrefsTextMap texts_;
};

}  // namespace ck
