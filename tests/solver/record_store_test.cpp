#include "solver/record_store.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ck::solver {
namespace {

// Records keep their values and their addresses while the store grows past several chunks, and the
// memory rises one chunk at a time.
TEST(RecordStore, GrowsByChunksWithoutMovingRecords) {
    constexpr std::size_t kWidth = 3;
    constexpr std::size_t kCount = RecordStore<std::uint16_t>::kRecordsPerChunk * 2 + 5;
    RecordStore<std::uint16_t> store(kWidth);
    EXPECT_EQ(store.bytes(), 0u);
    std::vector<const std::uint16_t*> addresses;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::array<std::uint16_t, kWidth> values{static_cast<std::uint16_t>(i), 7,
                                                       static_cast<std::uint16_t>(i >> 16)};
        store.push(values.data());
        addresses.push_back(store.at(i));
    }
    ASSERT_EQ(store.size(), kCount);
    EXPECT_EQ(store.bytes(), 3 * store.chunkBytes());
    EXPECT_EQ(store.chunkBytes(),
              RecordStore<std::uint16_t>::kRecordsPerChunk * kWidth * sizeof(std::uint16_t));
    for (std::size_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(store.at(i), addresses[i]) << "record " << i << " moved";
        EXPECT_EQ(store.at(i)[0], static_cast<std::uint16_t>(i));
        EXPECT_EQ(store.at(i)[1], 7);
    }
}

}  // namespace
}  // namespace ck::solver
