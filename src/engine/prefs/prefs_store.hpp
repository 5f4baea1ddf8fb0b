// The integer settings store the game keeps its progress and options in.
//
// Every value is a 32-bit signed integer under a string key. Reads never fail: a key that was
// never written reads 0, so callers need no first-run branch for each value (hasKey() tells a
// stored 0 from a missing key when that matters, e.g. for writing first-run defaults once).
//
// Writes are visible to getInt() at once and reach storage only in commit(). The engine calls
// commit() once at the end of every frame and on quit, so all writes of one frame land together
// in one transaction: a crash loses at most the current frame and never leaves half of it on disk.
// A failed commit (disk full, file locked or read-only) returns the error and keeps the pending
// writes; the next commit() retries them. Writes still pending when a store is destroyed are not
// written, because committing part of a frame is exactly what the frame rule exists to prevent.
//
// Beside the integers a store keeps text values (a saved record too long for a number) under keys
// of their own: a text key and an integer key of the same name are two values. They follow the
// same frame rule: the integers and texts written in a frame are committed in one transaction.
//
// A store is used from one thread (the main loop); it does no locking of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"

namespace ck {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // Never-written key reads 0.
    [[nodiscard]] virtual std::int32_t getInt(std::string_view key) const = 0;
    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    // Visible to getInt at once; stored by the next successful commit().
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    // Empty for a text never written or erased.
    [[nodiscard]] virtual std::optional<std::string> getText(std::string_view key) const = 0;
    virtual void setText(std::string_view key, std::string_view text) = 0;
    virtual void eraseText(std::string_view key) = 0;
    // Writes (integers and texts) since the last successful commit go to storage together, in one transaction.
    // On failure nothing of them is stored, they stay pending and the error says why.
    virtual Status commit() = 0;
    // False for a store that forgets everything when the game quits.
    [[nodiscard]] virtual bool persistent() const = 0;
};

}  // namespace ck
