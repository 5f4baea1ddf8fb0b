// A picture on some of the board's boxes (the stuck-box warning, the boxes that make a stage
// unsolvable), made as a child of the box so it rides along with every push and undo animation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ck {

class BoxMarks {
public:
    BoxMarks(std::string name, std::string picture, Vec2 side);

    // Shows or hides the mark of box `index` of the board controller; a mark is made the first time
    // it shows.
    void show(const Component& owner, std::size_t index, bool on);
    void hideAll(const Component& owner);
    [[nodiscard]] bool shown(const Component& owner, std::size_t index) const;

    std::string sprite;
    Vec2 size;

private:
    std::string name_;
    std::vector<ObjectId> marks_;
};

}  // namespace ck
