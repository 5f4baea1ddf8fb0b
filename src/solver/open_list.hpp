// The search's open positions, one last-in-first-out bucket per priority. A bucket is a stack of
// fixed blocks drawn from one pool, and an emptied block goes back to the pool: the memory follows
// the open positions themselves, without the up to twofold spare room of a growing array per bucket.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ck::solver {

class OpenList {
public:
    void push(std::size_t priority, std::uint32_t id) {
        if (priority >= top_.size()) top_.resize(priority + 1, nullptr);
        Block*& top = top_[priority];
        if (top == nullptr || top->count == kBlockIds) {
            Block* block = takeBlock();
            block->next = top;
            top = block;
        }
        top->ids[top->count++] = id;
    }

    // The newest entry of this priority; false when it has none.
    bool pop(std::size_t priority, std::uint32_t& id) noexcept {
        if (priority >= top_.size()) return false;
        Block*& top = top_[priority];
        if (top == nullptr) return false;
        id = top->ids[--top->count];
        if (top->count == 0) {
            Block* emptied = top;
            top = emptied->next;
            emptied->next = free_;
            free_ = emptied;
        }
        return true;
    }

    // One past the highest priority pushed so far.
    [[nodiscard]] std::size_t priorities() const noexcept { return top_.size(); }
    [[nodiscard]] std::uint64_t bytes() const noexcept {
        return blocks_.size() * sizeof(Block) +
               top_.capacity() * sizeof(void*);  // a block pointer a priority
    }
    // What the next push can add.
    [[nodiscard]] static constexpr std::uint64_t blockBytes() noexcept { return sizeof(Block); }

private:
    static constexpr std::uint32_t kBlockIds = 1022;  // a block of 4 KiB
    struct Block {
        Block* next;
        std::uint32_t count;
        std::uint32_t ids[kBlockIds];
    };

    Block* takeBlock() {
        if (free_ == nullptr) {
            blocks_.push_back(std::make_unique<Block>());
            free_ = blocks_.back().get();
            free_->next = nullptr;
        }
        Block* block = free_;
        free_ = block->next;
        block->count = 0;
        return block;
    }

    std::vector<Block*> top_;  // per priority, its newest block
    Block* free_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;
};

}  // namespace ck::solver
