// An append-only array of fixed-width records in chunks of a fixed size: it grows without moving
// what it holds, so the memory it takes rises one chunk at a time (a vector that doubles needs three
// times its size while it copies), and a record's address stays valid.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/assert.hpp"

namespace ck::solver {

template <typename T>
class RecordStore {
public:
    static constexpr std::size_t kRecordsPerChunk = std::size_t{1} << 14;

    // Each record is `width` values of T.
    explicit RecordStore(std::size_t width) : width_(width) {
        CK_ASSERT(width > 0, "a record holds at least one value");
    }

    // Appends a record copied from values[0 .. width).
    void push(const T* values) {
        if (size_ % kRecordsPerChunk == 0)
            chunks_.push_back(std::make_unique<T[]>(kRecordsPerChunk * width_));
        T* to = at(size_);
        for (std::size_t i = 0; i < width_; ++i) to[i] = values[i];
        ++size_;
    }

    [[nodiscard]] T* at(std::size_t record) noexcept {
        return chunks_[record / kRecordsPerChunk].get() + (record % kRecordsPerChunk) * width_;
    }
    [[nodiscard]] const T* at(std::size_t record) const noexcept {
        return chunks_[record / kRecordsPerChunk].get() + (record % kRecordsPerChunk) * width_;
    }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    // Held now, and once the next record opens a chunk.
    [[nodiscard]] std::uint64_t bytes() const noexcept { return chunks_.size() * chunkBytes(); }
    [[nodiscard]] std::uint64_t chunkBytes() const noexcept { return kRecordsPerChunk * width_ * sizeof(T); }

private:
    std::size_t width_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<T[]>> chunks_;
};

}  // namespace ck::solver
