/*
 * Records a frame's drawing calls and works out where two frames differ. add() and addFan() append
 * to one command list, with the vertices of all fans pooled in a single array that commands index
 * by offset. compareLists() uses same() to strip matching calls from both ends, then unites the
 * bounds of what remains into one region. clear() empties both arrays together, since a fan's
 * offset means nothing without the pool it points into.
 */
#include "engine/sdl/display_list.hpp"

#include <algorithm>
#include <cmath>

namespace ck {

namespace {

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && sameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Empty inputs are skipped, or a default rectangle at 0,0 would stretch the union to the origin.
// That lets compareLists() start from an empty region.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// Out to whole pixels, and one more on each side for filtering that reaches a neighbour.
PixelRect wholePixels(const PixelRect& r) {
    // Without this the margin would turn an empty region into one 2 pixels wide and high, and
    // "nothing changed" would be lost.
    if (r.empty()) return {};
    // For x 10.2 and width 5.5: left is 9, the right edge 15.7 becomes 17, so the width is 8.
    const float left = std::floor(r.x) - 1;
    const float top = std::floor(r.y) - 1;
    return {left, top, std::ceil(r.right()) + 1 - left, std::ceil(r.bottom()) + 1 - top};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// How SDL's software renderer sizes a copy: the target's size cut to whole pixels. A copy of its
// source's size is a straight one, exact under any clip.
bool scaledCopy(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Copy &&
           (static_cast<int>(c.target.w) != c.source.w || static_cast<int>(c.target.h) != c.source.h);
}

}  // namespace

bool uncutScaledCopy(const DrawCommand& c) {
    return scaledCopy(c) && contains(c.clip, PixelRect{c.target.x, c.target.y, c.target.w, c.target.h});
}

void DisplayList::clear() {
    commands_.clear();
    vertices_.clear();
}

void DisplayList::add(const DrawCommand& command) {
    commands_.push_back(command);
}

void DisplayList::addFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const PixelRect& clip) {
    if (vertices.empty()) return;
    DrawCommand fan;
    fan.kind = DrawCommand::Kind::Fan;
    fan.texture = texture;
    // Read before the insert below, so it is where this fan's vertices will start. An offset stays
    // valid when vertices_ reallocates; a pointer would not.
    fan.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    fan.vertexCount = static_cast<std::uint32_t>(vertices.size());
    fan.clip = clip;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // A fan wholly outside its clip gets zero width or height here, and unite() then ignores it.
    fan.bounds = PixelRect{left, top, right - left, bottom - top}.intersect(clip);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(fan);
}

bool DisplayList::same(std::size_t i, const DisplayList& other, std::size_t j) const {
    const DrawCommand& a = commands_[i];
    const DrawCommand& b = other.commands_[j];
    if (a.kind != b.kind || a.texture != b.texture || !(a.clip == b.clip)) return false;
    if (a.kind == DrawCommand::Kind::Fan) {
        // The counts must match first, as std::equal reads that many vertices from the other list
        // too. firstVertex is not compared: an equal fan may sit elsewhere in its pool.
        return a.vertexCount == b.vertexCount &&
               std::equal(vertices(a), vertices(a) + a.vertexCount, other.vertices(b), sameVertex);
    }
    return sameColor(a.tint, b.tint) && sameRect(a.source, b.source) && sameRect(a.target, b.target) &&
           a.degrees == b.degrees && a.mirrored == b.mirrored;
}

ListChange compareLists(const DisplayList& before, const DisplayList& after) {
    const std::size_t n = before.commands().size();
    const std::size_t m = after.commands().size();
    std::size_t head = 0;
    while (head < n && head < m && before.same(head, after, head)) ++head;
    // The tail stops where the head ended, so no call is matched twice. With A, A before and A
    // after, head is 1 and tail 0, leaving the second A as the change.
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && before.same(n - 1 - tail, after, m - 1 - tail)) ++tail;
    PixelRect region;
    // Leftovers of both lists count: a removed call has to be cleared from where it was, a new one
    // drawn where it is.
    for (std::size_t i = head; i < n - tail; ++i) region = unite(region, before.commands()[i].bounds);
    for (std::size_t i = head; i < m - tail; ++i) region = unite(region, after.commands()[i].bounds);
    return {head, wholePixels(region)};
}

bool samePrefix(const DisplayList& a, const DisplayList& b, std::size_t count) {
    if (a.commands().size() < count || b.commands().size() < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!a.same(i, b, i)) return false;
    }
    return true;
}

}  // namespace ck
