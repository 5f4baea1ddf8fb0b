/*
 * Polls the game control once a frame and reacts when the hint's confirmation panel opens or
 * closes. Opening it copies the board's cells, hands them to the solver in slot_ and leaves the
 * frame free; a later Update collects the result, which sets the captions, feeds the solvability
 * watch and is kept as a known solution for later questions. The two button handlers then read
 * that same answer, one drawing a single push, the other handing the whole step list to the game
 * control. run_ ties these together: the question, its answer and the board the drawing belongs
 * to.
 */
#include "game/level_scene/hint_ladder.hpp"

#include <array>
#include <numbers>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/help/help_searches.hpp"
#include "game/help/next_push.hpp"
#include "game/level_scene/board_state.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "game/level_scene/stored_solution.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr auto kHint = static_cast<std::int32_t>(SkillKind::Hint);
constexpr Vec2 kOutlineSize{92, 92};
constexpr Vec2 kArrowSize{72, 72};
constexpr Vec2 kPathDotSize{22, 22};
// The fourth value is the opacity: 110 of 255 lets the board show through the dots at about 43%.
constexpr Color kPathDot{255, 255, 255, 110};

// The solution's letters as the steps the hint playback takes.
std::vector<std::array<std::int32_t, 2>> stepsOf(const std::string& solution) {
    std::vector<std::array<std::int32_t, 2>> steps;
    steps.reserve(solution.size());
    for (const char letter : solution) {
        // Setting bit 0x20 turns 'U' (0x55) into 'u' (0x75), so "uR" gives {0,-1}, {1,0}. Other
        // characters add no step, so the list can be shorter than the string.
        switch (letter | 0x20) {  // either case: a push is a step like any other
            case 'u':
                steps.push_back({0, -1});
                break;
            case 'd':
                steps.push_back({0, 1});
                break;
            case 'l':
                steps.push_back({-1, 0});
                break;
            case 'r':
                steps.push_back({1, 0});
                break;
            default:
                break;
        }
    }
    return steps;
}

// The arrow picture points up; it turns to the push's direction.
float arrowRadians(PosObject from, PosObject to) {
    const std::int32_t dx = to.posX - from.posX, dy = to.posY - from.posY;
    // Rows grow downwards, so a negative dy is up. Vertical is tested first; a push from (3,4) to
    // (2,4) has dy 0 and dx -1, giving 270 degrees.
    const float degrees = dy < 0 ? 0.0f : dy > 0 ? 180.0f : dx < 0 ? 270.0f : 90.0f;
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

void HintLadder::Awake() {
    Instance = this;
}

void HintLadder::Start() {
    // A solver installed through setSolver before Start is kept.
    if (!slot_.solver) useHelpSearch(slot_, solveForHint, nullptr);
    showButtons(false);
}

void HintLadder::OnDestroy() {
    slot_.solver.reset();  // stops a search under way and joins its thread
    // If another ladder has registered itself since, its registration must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void HintLadder::setSolver(PositionSolver::Solve solve) {
    slot_.put(std::move(solve));
    // Forgetting the question as well as the answer makes the next opening of the panel ask again,
    // even on an unchanged board.
    run_.asked.reset();
    run_.answer.reset();
}

bool HintLadder::busy() const {
    return slot_.solver && slot_.solver->busy();
}

void HintLadder::waitIdle() const {
    if (slot_.solver) slot_.solver->waitIdle();
}

bool HintLadder::solved() const {
    return run_.answer && run_.answer->status == solver::SolveStatus::Solved;
}

void HintLadder::Update() {
    const GameControl* control = liveInstance(GameControl::Instance);
    if (control == nullptr || !control->character) return;
    const bool open = control->choosingSkill() && control->typeSkill == kHint;
    // opened() runs before the buttons are shown, so an answer to an earlier position is dropped
    // before its captions could appear.
    if (open && !run_.open) opened(*control);
    if (open != run_.open) showButtons(open);
    run_.open = open;
    // Runs with the panel closed too, so an answer that comes in late is still collected and
    // remembered.
    takeAnswer(*control);
    // Refreshed each frame while open, since the answer can arrive, or the number of hint items
    // change, at any time.
    if (open) showButtons(true);
    if (run_.shownBoxes) {
        const BoardCells& cells = boardCellsOf(*control);
        if (cells.character != run_.shownKeeper || cells.box != *run_.shownBoxes) clearPush();
    }
}

bool HintLadder::askedAbout(const BoardCells& cells) const {
    // Walls are compared too: a bomb can change them while keeper and boxes stay put, and the old
    // answer would no longer fit.
    return run_.asked && run_.asked->character == cells.character && run_.asked->box == cells.box &&
           run_.asked->wall == cells.wall;
}

void HintLadder::opened(const GameControl& control) {
    BoardCells cells = boardCellsOf(control);
    // The same position asked again (the panel closed and opened without a step) keeps its answer.
    if (askedAbout(cells)) return;
    useHelpSearch(slot_, solveForHint, storedSolutionOf(control));
    run_.answer.reset();
    // Copied here because the cells are moved into the question next; askedAbout() needs its own
    // record.
    run_.asked = cells;
    (void)slot_.solver->ask(std::move(cells));
}

void HintLadder::takeAnswer(const GameControl& control) {
    std::optional<PositionSolver::Answer> answer = slot_.solver->take();
    if (!answer) return;
    run_.answer = std::move(answer->result);
    // Done before the board check below: the solution belongs to the position asked about,
    // wherever the player stands now.
    rememberAnswer();
    // What the search proved about the position counts for the rewind too, while the board is
    // still where it was asked about.
    SolvabilityWatch* watch = liveInstance(SolvabilityWatch::Instance);
    if (watch == nullptr || !askedAbout(boardCellsOf(control))) return;
    if (run_.answer->status == solver::SolveStatus::Solved) watch->tell(Verdict::Solvable);
    // A search that gave up proves nothing, so the watch is told nothing.
    if (run_.answer->status == solver::SolveStatus::Unsolvable) watch->tell(Verdict::Unsolvable);
}

// Needs run_.answer to be set, as takeAnswer does just before. An unproven solution is not kept,
// as it would be served later as the shortest.
void HintLadder::rememberAnswer() {
    if (!run_.asked || run_.answer->status != solver::SolveStatus::Solved || !run_.answer->shortest ||
        run_.answer->solution.empty())
        return;
    std::vector<PosObject> steps;
    for (const auto& step : stepsOf(run_.answer->solution)) steps.emplace_back(step[0], step[1]);
    useHelpSearch(slot_, solveForHint, nullptr,
                  std::make_shared<const solver::KnownSolution>(
                      solver::KnownSolution{*run_.asked, std::move(steps), true}));
}

void HintLadder::showButtons(bool open) {
    for (const ObjectId id : {buttonNext, buttonHere, textNote}) scene::setActive(*this, id, open);
    if (!open) return;
    const GameData* data = liveInstance(GameData::Instance);
    // Without game data the player counts as having no hint item.
    const bool haveItem = data != nullptr && data->get(data->numberHint) > 0;
    std::string next = "Thinking...", here = "Thinking...", note;
    if (run_.answer) {
        switch (run_.answer->status) {
            case solver::SolveStatus::Solved:
                // The count is what remains: after one use of three it reads "Next push (2)".
                next = "Next push (" + std::to_string(nextLeft()) + ")";
                here = "Solve from here";
                if (!run_.answer->shortest) note = "Solve from here: not proven shortest";
                break;
            case solver::SolveStatus::Unsolvable:
                next = here = "Can't be solved";
                note = "This position can't be solved: rewind to go back.";
                break;
            case solver::SolveStatus::GaveUp:
                next = here = "No answer found";
                break;
        }
    }
    // One line each: the note has room for two.
    if (storedSolutionMarkedNotShortest())
        note += (note.empty() ? "" : "\n") + std::string("Use: the stored solution may not be the shortest");
    scene::setText(*this, textNext, next);
    scene::setText(*this, textHere, here);
    scene::setText(*this, textNote, note);
    // With the free pushes used up the caption stays, showing 0, but the button can't be pressed.
    // The other button depends on a hint item instead.
    scene::setInteractable(*this, buttonNext, solved() && nextLeft() > 0);
    scene::setInteractable(*this, buttonHere, solved() && haveItem);
}

void HintLadder::ShowNextPush() {
    GameControl* control = liveInstance(GameControl::Instance);
    if (control == nullptr || !run_.open || !solved() || nextLeft() <= 0) return;
    ++run_.nextUsed;
    control->ButtonNoSKill();
    drawPush(*control);
}

void HintLadder::SolveFromHere() {
    GameControl* control = liveInstance(GameControl::Instance);
    const GameData* data = liveInstance(GameData::Instance);
    // An answer worked out for another board would stop short of solving this one.
    if (control == nullptr || data == nullptr || !run_.open || !solved() ||
        data->get(data->numberHint) <= 0 || !askedAbout(boardCellsOf(*control)))
        return;
    // Copied out before the panel is hidden. The item count is only checked in this method, not
    // changed.
    std::vector<std::array<std::int32_t, 2>> steps = stepsOf(run_.answer->solution);
    control->HidePanelYesNo();
    control->HintFromHere(std::move(steps));
}

void HintLadder::drawPush(const GameControl& control) {
    clearPush();
    const BoardCells& cells = boardCellsOf(control);
    const std::optional<NextPush> push = nextPushOf(cells.character, run_.answer->solution);
    if (!push || engine().world().get(pushMarks) == nullptr) return;
    World& world = engine().world();
    const auto s = static_cast<float>(control.sizeCaro);
    auto mark = [&](const std::string& name, PosObject cell, Vec2 size, const std::string& sprite,
                    Color color) {
        const ObjectId id = world.create(name, pushMarks);
        Object& o = world.at(id);
        // Cell to local position: with a sizeCaro of 100, cell (3,2) lands at (300,200).
        o.transform.localPosition = {static_cast<float>(cell.posX) * s, static_cast<float>(cell.posY) * s, 0};
        o.size = size;
        Image& image = o.addComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        return id;
    };
    for (const PosObject& cell : push->path) mark("nextPushPath", cell, kPathDotSize, "", kPathDot);
    mark("nextPushBox", push->box, kOutlineSize, outlineSprite, kWhite);
    const ObjectId arrow = mark("nextPushArrow", push->to, kArrowSize, arrowSprite, kWhite);
    world.at(arrow).transform.localRotation = Quat::fromAngle(arrowRadians(push->box, push->to));
    // Recorded last, so showingPush() stays false when there was no push or no container. Update
    // compares the board with these two to know when the drawing is out of date.
    run_.shownBoxes = cells.box;
    run_.shownKeeper = cells.character;
}

void HintLadder::clearPush() {
    run_.shownBoxes.reset();
    const Object* container = engine().world().get(pushMarks);
    if (container == nullptr) return;
    // Destroys whatever the container holds, so pushMarks must have no children but these marks.
    for (const ObjectId id : container->children()) engine().world().destroy(id);
}

}  // namespace ck
