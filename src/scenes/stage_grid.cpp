#include "scenes/stage_grid.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/title/stage_grid_keys.hpp"
#include "game/title/stage_setup.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

constexpr float kTop = 150;  // the grid starts below the top bar
constexpr int kColumns = 5;
constexpr Vec2 kCell{130, 150};
constexpr Vec2 kGap{8, 10};
constexpr Vec2 kTileSize{120, 120};
constexpr float kTileY = -10;  // the tile sits high in its cell, the star row overlaps its foot
constexpr float kStarSize = 38;
constexpr float kStarGap = 36;

// As many columns as a view of that width holds, never fewer than the portrait five.
int columnsFor(float viewWidth) {
    const auto fit = static_cast<int>((viewWidth - 2 * kGap.x + kGap.x) / (kCell.x + kGap.x));
    return std::max(kColumns, fit);
}

// Spreads the icons over the view's width, centred, with the side margins that are left.
void fitColumns(GridLayout& layout, float viewWidth) {
    layout.columns = columnsFor(viewWidth);
    const auto n = static_cast<float>(layout.columns);
    const float side = (viewWidth - n * kCell.x - (n - 1) * kGap.x) * 0.5f;
    layout.padding = {side, side, 24, 48};
}

}  // namespace

// The number and the star row are left showing here: a copy then wakes whole as it is made, and
// the grid hides what a stage's state does not show. Parts hidden in the template would wait to
// wake, and the engine looks over every waiting part again whenever anything is made, so 1000
// icons with hidden parts cost several times as much to make.
ObjectId buildStageIconTemplate(World& world) {
    const ObjectId root = world.createTemplate("stageIcon");
    world.at(root).size = kCell;
    const ObjectId tile = ui::image(world, root, "tile", "stage_locked", {{0, kTileY}, kTileSize});
    world.at(tile).addComponent<Button>().setInteractable(false);
    auto& setup = world.at(tile).addComponent<StageSetup>();

    // The open and cleared tiles leave room for the number at about (60, 55) of their 120×120.
    setup.textStage = ui::label(world, tile, "number", "", {{0, -5}, {100, 56}}, 44, ui::kTextLight);
    world.at(setup.textStage).getComponent<Text>()->outlineColor = ui::kTextDark;

    setup.stars = world.create("stars", tile);
    world.at(setup.stars).transform.localPosition = {0, kTileSize.y * 0.5f - 4, 0};
    for (int i = 0; i < 3; ++i) {
        // The middle star sits a little higher, as a crown.
        const Vec2 at{static_cast<float>(i - 1) * kStarGap, i == 1 ? -6.0f : 0.0f};
        setup.star.push_back(ui::image(world, setup.stars, "star" + std::to_string(i),
                                       i == 0 ? "star_full" : "star_empty", {at, {kStarSize, kStarSize}}));
    }
    return root;
}

StageGrid buildStageGrid(World& world, ObjectId canvas) {
    StageGrid grid;
    const Vec2 viewSize{kDesignCanvas.x, kDesignCanvas.y - kTop};
    // A clear picture so that drags starting between icons still scroll.
    grid.view = ui::image(world, canvas, "stageView", "",
                          {{viewSize.x * 0.5f, kTop + viewSize.y * 0.5f}, viewSize}, Color{0, 0, 0, 0});
    world.at(grid.view).addComponent<ScrollView>();
    world.at(grid.view).addComponent<StageGridKeys>();
    ui::pin(world, grid.view, {{0, 0}, {0.5f, 0.5f}, true, true});

    grid.content = world.create("stageTrans", grid.view);
    world.at(grid.content).size = {viewSize.x, 0};
    auto& layout = world.at(grid.content).addComponent<GridLayout>();
    layout.cellSize = kCell;
    layout.spacing = kGap;
    fitColumns(layout, viewSize.x);
    layout.fitHeight = true;
    if (auto* anchors = world.at(canvas).getComponent<ScreenAnchors>()) {
        anchors->onShapeChange([&world, view = grid.view, content = grid.content](const ScreenShape&) {
            Object* v = world.get(view);
            Object* c = world.get(content);
            GridLayout* g = c != nullptr ? c->getComponent<GridLayout>() : nullptr;
            if (v == nullptr || g == nullptr) return;
            c->size.x = v->size.x;
            fitColumns(*g, v->size.x);
            g->layout();
        });
    }
    return grid;
}

}  // namespace ck::scenes
