// The board-piece templates the saved-data service holds: the keeper with its skeletal rig and
// four animations, the box, the wall, the goal and the two floor tiles of the checkerboard.
//
// Every piece's picture is centred on its object, so a piece placed at a cell's local position
// covers that cell. Art is drawn for a cell of 80 units; the build scales each piece to its stage.
#include <memory>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/assert.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/scenes.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kCell{80, 80};
constexpr float kKeeperScale = 1.25f;
constexpr float kCycleWalk = 0.4f;  // two steps per cycle at the scene's step time of 0.2 s

Image& picture(World& world, ObjectId id, std::string sprite, Vec2 size) {
    Object& object = world.at(id);
    object.size = size;
    auto& image = object.addComponent<Image>();
    image.sprite = std::move(sprite);
    return image;
}

ObjectId child(World& world, ObjectId parent, std::string name, Vec2 at) {
    const ObjectId id = world.create(std::move(name), parent);
    world.at(id).transform.localPosition = {at.x, at.y, 0};
    return id;
}

// A bone sits on its pivot; its picture hangs from it so the pivot of the art lands there.
void bone(World& world, ObjectId visual, std::string name, Vec2 pivot, std::string sprite, Vec2 size,
          Vec2 artOffset, bool mirrored = false) {
    const ObjectId b = child(world, visual, std::move(name), pivot);
    const ObjectId art = child(world, b, "art", artOffset);
    picture(world, art, std::move(sprite), size);
    if (mirrored) world.at(art).transform.localScale = {-1, 1, 1};
}

// Keys are offsets from the rest pose (positions), degrees added to it (rotations) and factors of
// it (scales); see assets/art/README.md for the rig and the poses that read well.
std::shared_ptr<const SkeletonData> keeperSkeleton() {
    auto built =
        SkeletonDataBuilder{}
            .bone("legLeft")
            .bone("legRight")
            .bone("body")
            .bone("armLeft")
            .bone("armRight")
            .bone("head")
            .animation("idle", 1.6f)
            .scale("body", {{0, {1, 1}}, {0.8f, {1.04f, 1.04f}}, {1.6f, {1, 1}}})
            .position("head", {{0, {0, 0}}, {0.8f, {0, -0.8f}}, {1.6f, {0, 0}}})
            .animation("walk", kCycleWalk)
            .position("legLeft", {{0, {0, -7}}, {0.2f, {0, 7}}, {0.4f, {0, -7}}})
            .position("legRight", {{0, {0, 7}}, {0.2f, {0, -7}}, {0.4f, {0, 7}}})
            .rotation("armLeft", {{0, 20}, {0.2f, -20}, {0.4f, 20}})
            .rotation("armRight", {{0, 20}, {0.2f, -20}, {0.4f, 20}})
            .rotation("body", {{0, -3}, {0.2f, 3}, {0.4f, -3}})
            .animation("push", kCycleWalk)
            .position("legLeft", {{0, {0, -6}}, {0.2f, {0, 6}}, {0.4f, {0, -6}}})
            .position("legRight", {{0, {0, 6}}, {0.2f, {0, -6}}, {0.4f, {0, 6}}})
            .rotation("armLeft", {{0, 15}, {0.2f, 12}, {0.4f, 15}})
            .rotation("armRight", {{0, -15}, {0.2f, -12}, {0.4f, -15}})
            .position("body", {{0, {0, -1.5f}}, {0.4f, {0, -1.5f}}})
            .position("head", {{0, {0, -2}}, {0.4f, {0, -2}}})
            .animation("recovery", 0.8f)
            .scale("body", {{0, {1, 1}}, {0.25f, {1.08f, 1.08f}}, {0.5f, {0.98f, 0.98f}}, {0.8f, {1, 1}}})
            .position("head", {{0, {0, -2}}, {0.3f, {0, 1}}, {0.8f, {0, 0}}})
            .rotation("armLeft", {{0, 15}, {0.4f, 0}})
            .rotation("armRight", {{0, -15}, {0.4f, 0}})
            .build();
    CK_ASSERT(built.ok(), "the keeper's skeleton is well formed");
    return built.ok() ? built.value() : nullptr;
}

ObjectId keeperTemplate(World& world) {
    const ObjectId root = world.createTemplate("character");
    world.at(root).addComponent<GameSetup>();
    // Invisible, but it takes the taps meant for the floor under the keeper.
    Image& hit = picture(world, root, "", kCell);
    hit.color = {255, 255, 255, 0};
    hit.raycastTarget = true;

    // The visual turns to face each step; unturned, the art faces row - 1.
    const ObjectId visual = world.create("visual", root);
    // Drawn a little larger than its cell so the keeper reads at once among the crates, even on
    // the smallest cells; the limbs still stay inside the cell.
    world.at(visual).transform.localScale = {kKeeperScale, kKeeperScale, 1};
    world.at(visual).addComponent<SkeletonAnimation>().data = keeperSkeleton();
    const ObjectId indicator = child(world, visual, "hintIndicator", {0, -65});
    picture(world, indicator, "hint_marker", {56, 56});
    world.at(indicator).setActive(false);

    // Back to front, offsets from the body's centre at scale 1.
    bone(world, visual, "legLeft", {-10, 6}, "char_leg", {16, 26}, {0, -7});
    bone(world, visual, "legRight", {10, 6}, "char_leg", {16, 26}, {0, -7}, true);
    bone(world, visual, "body", {0, 0}, "char_body", {52, 36}, {0, 0});
    bone(world, visual, "armLeft", {-21, -1}, "char_arm", {14, 30}, {0, -8});
    bone(world, visual, "armRight", {21, -1}, "char_arm", {14, 30}, {0, -8}, true);
    bone(world, visual, "head", {0, -1}, "char_head", {40, 40}, {0, -2});
    return root;
}

// A piece whose tap chooses it as a skill target; selectable only while a skill asks.
ObjectId tappablePiece(World& world, std::string name, std::string sprite, std::int32_t tapSkill) {
    const ObjectId root = world.createTemplate(std::move(name));
    picture(world, root, std::move(sprite), kCell);
    auto& tap = world.at(root).addComponent<Button>();
    tap.pressedScale = 1.0f;  // tiles shrinking under a finger would open gaps in the board
    tap.pressedTint = {215, 245, 255, 255};
    tap.disabledTint = kWhite;
    // While no skill asks for a target, taps on the tile are the board's (walk there, swipe).
    tap.blocksWhenDisabled = false;
    tap.setInteractable(false);
    world.at(root).addComponent<GameSetup>().tapSkill = tapSkill;
    return root;
}

}  // namespace

void buildBoardTemplates(World& world, GameData& data) {
    data.character = keeperTemplate(world);

    data.box = world.createTemplate("box");
    // Above the floor, the box takes the taps meant for the floor under it: a teleport can never
    // land on a box.
    picture(world, data.box, "box", kCell).raycastTarget = true;
    world.at(data.box).addComponent<GameSetup>();

    data.wall = tappablePiece(world, "wall", "wall", 0);

    data.point = world.createTemplate("goal");
    picture(world, data.point, "goal", kCell);
    world.at(data.point).addComponent<GameSetup>();

    data.caro[0] = tappablePiece(world, "floor_a", "floor_a", 1);
    data.caro[1] = tappablePiece(world, "floor_b", "floor_b", 1);
}

}  // namespace ck::scenes
