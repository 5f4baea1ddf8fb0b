// A value or a readable error, for runtime failures at the boundaries (files, database, flags, JNI).
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "engine/core/assert.hpp"

namespace ck {

// Carries the outcome of a call that can fail: Result holds a value or an Error, Status only
// success or an error's text. Both convert from Error, so a failing function can return one
// directly. Callers check ok() first, because Result's accessors assert that the side asked for is
// the one held.
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design, like std::expected
    Result(Error error) : state_(std::move(error)) {}

    // Index 0 is T and 1 is Error; the std::get calls below rely on that order.
    [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    [[nodiscard]] T& value() & {
        CK_ASSERT(ok(), "value() of a failed Result");
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& value() const& {
        CK_ASSERT(ok(), "value() of a failed Result");
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& value() && {
        CK_ASSERT(ok(), "value() of a failed Result");
        return std::get<0>(std::move(state_));
    }
    [[nodiscard]] const std::string& error() const {
        CK_ASSERT(!ok(), "error() of a successful Result");
        return std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

// Result<void>: success or an error.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error.message)), failed_(true) {}

    [[nodiscard]] bool ok() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return ok(); }
    // Does not assert, unlike Result::error(): after success the text is empty.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace ck
