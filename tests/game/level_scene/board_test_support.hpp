// A level scene built from a few rows of text, for the board tests: the real board controller,
// level loader, scene controller, saved-data and audio services, on a memory store and the
// recording audio device, with plain piece templates drawn in the same order as the game's
// (floor, goals, walls, boxes, keeper) so taps land where a finger's would.
#pragma once

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/prefs/memory_store.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck::test {

// The fixed time step of every tick, so a test's timing does not depend on how fast the machine
// runs.
inline constexpr float kFrame = 1.0f / 60;
inline constexpr Vec2 kBoardCentre{360, 555};

// A test names only the fields it needs; the rest keep their defaults. The level text has an order
// of precedence: noFile beats fileText, and fileText beats rows and solution.
struct BoardOptions {
    std::vector<std::string> rows = {};
    std::string solution = {};
    // Counted from 0, while the file names count from 1: stage 0 is read from "mapdata1".
    std::int32_t stage = 0;
    std::vector<PosObject> inviWalls = {};  // invisible walls the scene puts on these cells
    // Saved values written once the services are awake, before the stage starts.
    std::vector<std::pair<std::string, std::int32_t>> saved = {};
    // The level file's whole text instead of rows and solution; nullopt with noFile = no file.
    std::optional<std::string> fileText = std::nullopt;
    bool noFile = false;
    float speedMove = 0.2f;
    bool playerStages = false;  // GameData::playerStages
};

// A folder of level files mounted over "mapdata/", removed with the fixture.
class LevelFolder {
public:
    // Process id and counter together make the name unique, as in "ck_board_4211_0", so test
    // processes running side by side and several boards in one process never share level files.
    LevelFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("ck_board_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    // A copy would delete the folder in its own destructor while the first owner still reads from
    // it.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;
    ~LevelFolder() {
        // With an error code remove_all reports a failed delete instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    void write(std::int32_t stage, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the engine reads it. Binary mode keeps line ends and odd bytes of
        // fileText as the test wrote them.
        std::ofstream(path_ / ("mapdata" + std::to_string(stage + 1)), std::ios::binary) << text;
    }
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string levelFile(const std::vector<std::string>& rows, const std::string& solution) {
    // The inner braces are pairs that start with a string, which the JSON library turns into an
    // object, for example {"map":["#@$.#"],"solution":"R"}.
    return nlohmann::json{{"map", rows}, {"solution", solution}}.dump();
}

// Owns the engine and drives the scene through the same calls the controls make. control(),
// manager() and data() go through static Instance pointers, so two boards alive at once could not
// be told apart; keep one per test. They are dereferenced without a check and hold only while the
// board lives.
class Board {
public:
    // The order of the steps matters. Store, audio device, level file and mount must be in place
    // before loadNow builds the scene, and the saved values and the stage number must be set
    // before the tick that loads the stage.
    explicit Board(BoardOptions options) : options_(std::move(options)) {
        auto store = std::make_unique<MemoryPrefsStore>();
        // Taken before the move, which leaves the unique_ptr empty. The engine owns the store from
        // setPrefs on; store_ only borrows it, and audio below borrows the device in the same way.
        store_ = store.get();
        engine.setPrefs(std::move(store));
        engine.log().setEcho(false);
        auto device = std::make_unique<NullAudioDevice>(
            std::filesystem::path(CK_SOURCE_DIR) / "assets/sounds", engine.log());
        audio = device.get();
        engine.setAudioDevice(std::move(device));
        // fileText is written untouched, so a test can supply a damaged file. With noFile nothing
        // is written, but the empty folder is still mounted, so the loader meets a missing file.
        if (!options_.noFile)
            levels_.write(options_.stage, options_.fileText ? *options_.fileText
                                                            : levelFile(options_.rows, options_.solution));
        engine.textAssets().mount("mapdata/", levels_.path());
        // The callback keeps this, so a Board has to stay at the address where it was built. The
        // deleted copy of LevelFolder already rules out copying or moving one.
        engine.scenes().registerScene(
            0, {"level", [this](SceneBuild& build) { build.step([this] { buildScene(); }); }});
        engine.scenes().loadNow(0);
        for (const auto& [key, value] : options_.saved) store_->setInt(key, value);
        // data() has something to return only after loadNow has run buildScene, which adds the
        // GameData component.
        data().numberStage = options_.stage;
        data().playerStages = options_.playerStages;
        // The sounds recorded up to here are drained right after, so the first drainEvents in a
        // test holds only what its own actions caused.
        tick();  // the board controller loads the stage, then the scene controller builds it
        (void)audio->drainEvents();
    }

    // Declared before options_ and levels_, so it is destroyed after them: the level folder is
    // already gone while the engine shuts down.
    Engine engine;
    NullAudioDevice* audio = nullptr;

    [[nodiscard]] GameControl& control() const { return *GameControl::Instance; }
    [[nodiscard]] GameManager& manager() const { return *GameManager::Instance; }
    [[nodiscard]] GameData& data() const { return *GameData::Instance; }
    [[nodiscard]] MemoryPrefsStore& store() const { return *store_; }
    [[nodiscard]] World& world() { return engine.world(); }
    [[nodiscard]] Object& at(ObjectId id) { return engine.world().at(id); }
    [[nodiscard]] std::int32_t saved(const std::string& key) const { return store_->getInt(key); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Rounds to the nearest frame. 0.6 s at 1/60 s is 36 frames, but the float division can land
    // just below 36, and a plain cast would then give 35.
    void wait(float seconds) { tick(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Until no step, undo step, hint step or controller wait is under way (a finished stage
    // counts as settled).
    void settle(int limit = 6000) {
        // Runs no frame at all when nothing is under way. It returns without an error once limit
        // frames have passed, 6000 being 100 seconds of game time, so a board that never comes to
        // rest shows in the checks that follow and not as a hang.
        for (int i = 0; i < limit && busy(); ++i) tick();
    }
    [[nodiscard]] bool busy() {
        const GameControl& c = control();
        // The keeper is tested first because it may be null, for instance when the level did not
        // load.
        const bool stepping = c.character && engine.tweens().isTweening(c.character->objectId());
        // isMove can still be set after the stage has ended, so from then on it counts only while
        // the keeper's own tween runs. A tween on the controller itself stands for one of its
        // waits and counts in either case.
        return (c.isMove && (!c.endGame || stepping)) || engine.tweens().isTweening(c.objectId());
    }

    // A press of a direction control: 'u', 'd', 'l', 'r'.
    void press(char letter) {
        GameControl& c = control();
        // Rows grow downwards, so up is -1. Only small letters press something: move("R") presses
        // nothing, though it still releases and settles, so a solution with capitals for pushes
        // has to be lowered first.
        switch (letter) {
            case 'u':
                c.VerticalDownAndEnter(-1);
                break;
            case 'd':
                c.VerticalDownAndEnter(1);
                break;
            case 'l':
                c.HorizontalDownAndEnter(-1);
                break;
            case 'r':
                c.HorizontalDownAndEnter(1);
                break;
            default:
                break;
        }
    }
    void release() { control().CheckEnter(); }
    // Press and release in one frame, then let the step (or refusal) finish.
    void move(const std::string& letters) {
        for (char letter : letters) {
            press(letter);
            release();
            // Each letter waits for the step before it; otherwise the next press would come while
            // isMove may still be set.
            settle();
        }
    }
    // One undo step: press the undo control and let go at once.
    void undoOnce() {
        control().UndoClick();
        control().CheckEnter();
        settle();
    }

    // A finger's tap at the centre of a cell, delivered to whatever is topmost there.
    void tapCell(int column, int row) {
        // Both events are queued and the one tick delivers them together. Nothing is settled here,
        // so the caller waits for whatever the tap starts, as useSkill does.
        const Vec2 at = control().cellCentre(column, row);
        engine.pushInput(PointerEvent{PointerPhase::Down, at, 0});
        engine.pushInput(PointerEvent{PointerPhase::Up, at, 0});
        tick();
    }

    // i is the place in listBox, not a cell. An index past the end throws, which gtest reports as
    // a failure of that test.
    [[nodiscard]] GameSetup& box(std::size_t i) const { return *control().listBox.at(i).get(); }
    [[nodiscard]] GameSetup& keeper() const { return *control().character.get(); }
    [[nodiscard]] std::string sprite(ObjectId id) { return at(id).getComponent<Image>()->sprite; }
    [[nodiscard]] std::string text(ObjectId id) { return at(id).getComponent<Text>()->text; }
    [[nodiscard]] bool active(ObjectId id) {
        // get and not at, because the object may have been destroyed; a missing one counts as
        // inactive.
        const Object* o = engine.world().get(id);
        return o != nullptr && o->activeInHierarchy();
    }
    [[nodiscard]] Quat facing() { return at(visual()).transform.localRotation; }
    // Relies on "visual" being the keeper's first child, as keeperTemplate creates it. A child
    // added before it would break facing() and animation(), which both read from here.
    [[nodiscard]] ObjectId visual() { return at(keeper().objectId()).children().at(0); }
    [[nodiscard]] std::string animation() {
        return at(visual()).getComponent<SkeletonAnimation>()->currentAnimation(0);
    }
    [[nodiscard]] Vec3 localPosition(const GameSetup& piece) {
        return piece.object().transform.localPosition;
    }

    // The board in box-pushing notation from the live pieces: '#' wall, '$'/'*' box, '@'/'+'
    // keeper, '.' goal, ' ' floor, '-' no cell; '!' where pieces overlap that never may (a box in a
    // wall, two boxes, the keeper on a box or in a wall), so a corrupted board cannot pass.
    [[nodiscard]] std::vector<std::string> rows() const {
        // Works in three passes: find the size of the grid, count the pieces on each cell, then
        // turn each cell's counts into one character.
        const GameControl& c = control();
        int width = 0, height = 0;
        // Only floor and visible walls set the size; a floor cell at column 4, row 2 makes the
        // grid at least 5 wide and 3 high. Pieces on kBombedCell have left the board and must not
        // count towards it.
        for (const auto* list : {&c.listCaro, &c.listWall}) {
            for (const auto& ref : *list) {
                const GameSetup* p = ref.get();
                if (p == nullptr || PosObject(p->transX, p->transY) == kBombedCell) continue;
                width = std::max(width, p->transX + 1);
                height = std::max(height, p->transY + 1);
            }
        }
        // Counts and not flags, so that two boxes on one cell show as 2 instead of looking like
        // one.
        struct Cell {
            int floor = 0, wall = 0, goal = 0, box = 0, keeper = 0;
        };
        std::vector<std::vector<Cell>> grid(static_cast<std::size_t>(height),
                                            std::vector<Cell>(static_cast<std::size_t>(width)));
        // The member pointer picks which counter a list adds to, so one loop serves all kinds of
        // pieces.
        auto count = [&](const std::vector<GameControl::Piece>& list, int Cell::*field) {
            for (const auto& ref : list) {
                const GameSetup* p = ref.get();
                // Guards the indexing below. Bombed walls and anything else outside the grid are
                // left out of the picture.
                if (p == nullptr || p->transX < 0 || p->transY < 0 || p->transX >= width ||
                    p->transY >= height)
                    continue;
                ++(grid[static_cast<std::size_t>(p->transY)][static_cast<std::size_t>(p->transX)].*field);
            }
        };
        count(c.listCaro, &Cell::floor);
        count(c.listWall, &Cell::wall);
        // Invisible walls count as walls and print '#'. One that shares a cell with a visible wall
        // makes the count 2 and prints '!'.
        count(c.listInviWall, &Cell::wall);
        count(c.listPoint, &Cell::goal);
        count(c.listBox, &Cell::box);
        // The braces make a list of one, so the keeper goes through the same null and range checks
        // as the other pieces.
        count({c.character}, &Cell::keeper);
        std::vector<std::string> out;
        for (const auto& line : grid) {
            std::string row;
            for (const Cell& cell : line) {
                // The overlap test has to come first, or a box inside a wall would print as a
                // plain '#'. After it the topmost piece decides: box 1, goal 1 and floor 1 give
                // '*', while box 1 and keeper 1 give '!'.
                if (cell.wall > 1 || cell.box > 1 || (cell.wall && (cell.box || cell.keeper)) ||
                    (cell.box && cell.keeper))
                    row += '!';
                else if (cell.wall)
                    row += '#';
                else if (cell.box)
                    row += cell.goal ? '*' : '$';
                else if (cell.keeper)
                    row += cell.goal ? '+' : '@';
                else if (cell.goal)
                    row += '.';
                else if (cell.floor)
                    row += ' ';
                else
                    row += '-';
            }
            out.push_back(std::move(row));
        }
        return out;
    }

    // Every piece drawn where its cell says (a step or undo step that is not under way).
    [[nodiscard]] bool piecesOnTheirCells() const {
        // A piece belongs at its cell times sizeCaro inside its container: with a size of 80,
        // column 3 and row 2 mean (240, 160). The margin of 0.01 absorbs float error left by a
        // tween. Needs a loaded stage, since the pieces and the keeper are used without a null
        // check.
        const GameControl& c = control();
        const auto s = static_cast<float>(c.sizeCaro);
        for (const auto* list : {&c.listBox, &c.listWall, &c.listPoint, &c.listCaro}) {
            for (const auto& ref : *list) {
                const GameSetup* p = ref.get();
                const Vec3 at = p->object().transform.localPosition;
                if (std::abs(at.x - static_cast<float>(p->transX) * s) > 0.01f ||
                    std::abs(at.y - static_cast<float>(p->transY) * s) > 0.01f)
                    return false;
            }
        }
        const GameSetup& k = *c.character.get();
        const Vec3 at = k.object().transform.localPosition;
        return std::abs(at.x - static_cast<float>(k.transX) * s) < 0.01f &&
               std::abs(at.y - static_cast<float>(k.transY) * s) < 0.01f;
    }

    // Every box is a child of the box container (none is left riding on the keeper).
    [[nodiscard]] bool boxesUnderTheirContainer() const {
        for (const auto& ref : control().listBox) {
            if (ref.get()->object().parent() != manager().boxT) return false;
        }
        return true;
    }

private:
    // tappable and takesTaps are separate. A box has no Button but still takes the tap, so it
    // covers the floor beneath it; a goal takes none, so the tap goes through to its floor.
    // tapSkill uses the numbers of useSkill: 0 on walls for the bomb, 1 on floors for the
    // teleport, -1 where no skill applies.
    ObjectId piece(const std::string& name, const std::string& sprite, bool tappable, std::int32_t tapSkill,
                   bool takesTaps) {
        World& w = engine.world();
        const ObjectId id = w.createTemplate(name);
        Object& o = w.at(id);
        o.size = {80, 80};
        auto& image = o.addComponent<Image>();
        image.sprite = sprite;
        image.raycastTarget = takesTaps;
        if (tappable) {
            auto& tap = o.addComponent<Button>();
            // The button starts disabled, and without a white tint the disabled state would
            // recolour the piece.
            tap.disabledTint = kWhite;
            tap.setInteractable(false);
        }
        o.addComponent<GameSetup>().tapSkill = tapSkill;
        return id;
    }

    ObjectId keeperTemplate() {
        World& w = engine.world();
        const ObjectId id = w.createTemplate("character");
        Object& o = w.at(id);
        o.size = {80, 80};
        auto& hit = o.addComponent<Image>();
        // Alpha 0 hides this image but it remains a raycast target, so a tap on the keeper's cell
        // stops at the keeper.
        hit.color = {255, 255, 255, 0};
        hit.raycastTarget = true;
        o.addComponent<GameSetup>();
        const ObjectId visual = w.create("visual", id);
        auto skeleton = SkeletonDataBuilder{}
                            .bone("body")
                            .animation("idle", 1)
                            .animation("walk", 1)
                            .animation("push", 1)
                            .animation("recovery", 1)
                            .build();
        w.at(visual).addComponent<SkeletonAnimation>().data = skeleton.value();
        // The indicator hangs on the visual and not on the root, so it moves and turns with it; it
        // starts hidden.
        const ObjectId indicator = w.create("hintIndicator", visual);
        w.at(indicator).transform.localPosition = {0, -65, 0};
        w.at(indicator).setActive(false);
        w.create("body", visual);
        return id;
    }

    ObjectId label(ObjectId parent, const std::string& name) {
        const ObjectId id = engine.world().create(name, parent);
        engine.world().at(id).addComponent<Text>();
        return id;
    }

    // root -> window (closed: Y scale 0) -> content (hidden), the root hidden.
    ObjectId panel(ObjectId parent, const std::string& name) {
        // buildScene reaches the content by taking the first child twice, so window and content
        // must remain the first children of their parents.
        World& w = engine.world();
        const ObjectId root = w.create(name, parent);
        const ObjectId window = w.create("window", root);
        w.at(window).transform.localScale = {1, 0, 1};
        w.at(w.create("content", window)).setActive(false);
        w.at(root).setActive(false);
        return root;
    }

    void buildScene() {
        // Templates come first, then the services and controllers, then the canvas with its
        // objects. Siblings are drawn in the order they are created, so moving a create call can
        // change what a tap hits.
        World& w = engine.world();
        auto& data = w.at(w.create("GameData")).addComponent<GameData>();
        data.character = keeperTemplate();
        data.box = piece("box", "box", false, -1, true);
        data.wall = piece("wall", "wall", true, 0, true);
        data.point = piece("goal", "goal", false, -1, false);
        data.caro[0] = piece("floor_a", "floor_a", true, 1, true);
        data.caro[1] = piece("floor_b", "floor_b", true, 1, true);

        const ObjectId sound = w.create("AudioControl");
        w.at(sound).addComponent<AudioSource>().voiceName = "effect";
        w.at(sound).addComponent<AudioControl>();

        auto& control = w.at(w.create("GameControl")).addComponent<GameControl>();
        control.speedMove = options_.speedMove;
        w.at(w.create("DataJson")).addComponent<DataJson>();
        auto& m = w.at(w.create("GameManager")).addComponent<GameManager>();

        const ObjectId canvas = w.create("Canvas");
        w.at(canvas).size = {720, 1280};
        for (int i = 0; i < 3; ++i) {
            m.star[static_cast<std::size_t>(i)] = w.create("star" + std::to_string(i), canvas);
            m.starEndGame[static_cast<std::size_t>(i)] = w.create("starEnd" + std::to_string(i), canvas);
        }
        m.stage = label(canvas, "stage");
        m.target = label(canvas, "target");
        m.moves = label(canvas, "moves");
        m.pushes = label(canvas, "pushes");
        m.numberBoom = label(canvas, "numberBoom");
        m.numberTele = label(canvas, "numberTele");
        m.numberHint = label(canvas, "numberHint");

        // The skill panel's backdrop sits below the board, as in the game.
        m.panelYesNo = w.create("panelYesNo", canvas);
        const ObjectId body = w.create("body", m.panelYesNo);
        // Closed means an X scale of 0 here, unlike the Y scale in panel(). useSkill waits for it
        // to open before it taps.
        w.at(body).transform.localScale = {0, 1, 1};
        m.imagePanelSkill = w.create("imagePanelSkill", body);
        w.at(m.imagePanelSkill).addComponent<Image>();
        m.buttonYes = w.create("btConfirm", body);
        w.at(m.buttonYes).addComponent<Image>();
        w.at(m.buttonYes).addComponent<Button>().setInteractable(false);
        w.at(m.buttonYes).setActive(false);
        m.buttonNo = w.create("btCancel", body);
        w.at(m.buttonNo).addComponent<Image>();
        w.at(m.buttonNo).addComponent<Button>();
        w.at(m.buttonNo).setActive(false);
        w.at(m.panelYesNo).setActive(false);

        const ObjectId area = w.create("boardArea", canvas);
        w.at(area).transform.localPosition = {kBoardCentre.x, kBoardCentre.y, 0};
        control.centerMap = w.create("centerMap", area);
        control.boardAreaSize = {700, 760};
        // The five containers are siblings, the keeper's on top. With boxT before wallT, for
        // instance, walls would be hit ahead of boxes.
        m.caroT = w.create("caroT", control.centerMap);
        m.PointT = w.create("PointT", control.centerMap);
        m.wallT = w.create("wallT", control.centerMap);
        m.boxT = w.create("boxT", control.centerMap);
        m.characterT = w.create("characterT", control.centerMap);
        // These are live objects and not templates, placed at 80 units a cell: column 3, row 1
        // gives (240, 80). They carry no image, so they neither show nor take taps. Both the
        // position and transX/transY are set, because rows() reads only the latter.
        for (const PosObject& cell : options_.inviWalls) {
            const ObjectId id = w.create("inviWall", m.wallT);
            w.at(id).transform.localPosition = {static_cast<float>(cell.posX) * 80,
                                                static_cast<float>(cell.posY) * 80, 0};
            auto& p = w.at(id).addComponent<GameSetup>();
            p.transX = cell.posX;
            p.transY = cell.posY;
            m.inviWall.push_back(id);
        }
        m.xTeleTrans = w.create("xTeleTrans", area);
        m.skillImage = w.create("skillImage", area);
        w.at(m.skillImage).addComponent<Image>();
        w.at(m.skillImage).setActive(false);
        m.xTele = w.create("xTele", area);
        w.at(m.xTele).addComponent<Image>();
        w.at(m.xTele).setActive(false);

        // Created after boardArea, so while it is active its image lies above the board and
        // catches taps meant for the cells.
        control.panelHint = w.create("panelHint", canvas);
        w.at(control.panelHint).size = {720, 1130};
        w.at(control.panelHint).transform.localPosition = {360, 715, 0};
        w.at(control.panelHint).addComponent<Image>().raycastTarget = true;
        control.playbackSpeedBar = w.create("playbackSpeed", control.panelHint);
        // The speed bar and the skip button are hidden on their own as well, so showing panelHint
        // does not bring them up with it.
        w.at(control.playbackSpeedBar).setActive(false);
        control.textPlaybackSpeed = label(control.playbackSpeedBar, "textPlaybackSpeed");
        control.skipReplay = w.create("btSkipReplay", control.panelHint);
        w.at(control.skipReplay).setActive(false);
        w.at(control.panelHint).setActive(false);

        m.panelLoadError = w.create("panelLoadError", canvas);
        m.textLoadError = label(m.panelLoadError, "textLoadError");
        w.at(m.panelLoadError).setActive(false);

        m.panelPause = panel(canvas, "panelPause");
        m.panelEndGame = panel(canvas, "panelEndGame");
        // From panelEndGame to its window, then to the window's content, where the result labels
        // go.
        const ObjectId endContent = w.at(w.at(m.panelEndGame).children()[0]).children()[0];
        m.textStage = label(endContent, "textStage");
        m.textMove = label(endContent, "textMove");
        m.textBestMove = label(endContent, "textBestMove");
        m.textPush = label(endContent, "textPush");
        m.textBestPush = label(endContent, "textBestPush");
        m.textBestNews = label(endContent, "textBestNews");
        m.watchBest = w.create("btWatchBest", endContent);
        w.at(m.watchBest).addComponent<Image>();
        w.at(m.watchBest).addComponent<Button>();
        m.PanelShop = panel(canvas, "PanelShop");
        m.textCoinInShop = label(canvas, "textCoinInShop");
        w.create("GiftTrans", canvas);
    }

    BoardOptions options_;
    LevelFolder levels_;
    MemoryPrefsStore* store_ = nullptr;
};

// A skill of that kind (0 bomb, 1 teleport) used on the target cell, its panel confirmed.
inline void useSkill(Board& board, std::int32_t kind, PosObject target) {
    board.control().Skill(kind);
    // 0.6 s is 36 frames. The target is tapped only after that, and the confirm goes straight to
    // the controller instead of through a tap on the button.
    board.wait(0.6f);  // the panel swings open
    board.tapCell(target.posX, target.posY);
    board.control().ButtonYesSkill();
    board.settle();
}

}  // namespace ck::test
