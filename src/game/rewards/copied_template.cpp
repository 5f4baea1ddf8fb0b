#include "game/rewards/copied_template.hpp"

#include <algorithm>
#include <vector>

namespace ck {

ObjectId relinkToCopy(const World& world, ObjectId copyRoot, ObjectId id) {
    const Object* object = world.get(id);
    if (object == nullptr) return {};
    // The path from the referenced object up to its root, as child indices.
    std::vector<std::size_t> path;
    const Object* at = object;
    while (true) {
        if (at->id() == copyRoot) return id;  // already one of the copy's own objects
        const Object* parent = world.get(at->parent());
        if (parent == nullptr) break;
        const auto& siblings = parent->children();
        const auto it = std::find(siblings.begin(), siblings.end(), at->id());
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
        at = parent;
    }
    // Only templates are copied: a handle to a live scene object elsewhere is meant as it is.
    if (world.isLive(*at)) return id;
    ObjectId found = copyRoot;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const Object* node = world.get(found);
        if (node == nullptr || *step >= node->children().size()) return {};
        found = node->children()[*step];
    }
    return world.get(found) != nullptr ? found : ObjectId{};
}

}  // namespace ck
