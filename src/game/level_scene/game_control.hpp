// The board controller of one level scene: the piece lists and every piece of game state of the
// running stage: held direction, move count and stars, undo history, the chosen skill.
//
// Steps and undo steps never overlap: isMove is set from the start of a step, undo step or hint
// playback until its end is handled (and stays set once the stage is finished). A direction pressed
// while one runs is remembered (the newest press only) and played once it has ended, unless a held
// direction goes on instead. Everything runs on the main thread, from control events and tween
// completions.
//
// The board itself is one plain value (board()): the cells of the keeper, the boxes, the walls, the
// invisible walls, the goals and the floor tiles, changed only by the rules of board_rules.hpp. Every
// step, push, undo step, reset, teleport, bomb, hint step and redo step changes that value first; the
// pieces are its views, their cells set from it at once and their pictures catching up as they are
// animated. Piece i of listBox (listWall, ...) shows entry i of the value's box (wall, ...) list.
//
// Cells and positions: a cell (c, r) sits at local (c * sizeCaro, r * sizeCaro) in its piece
// container, and a piece's picture is centred there, so that point is the cell's centre.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/level/pos_object.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/undo_style.hpp"

namespace ck {

class AudioControl;
class GameManager;
struct Stage;

// The three items a stage can spend, by the index that Skill() and typeSkill use.
enum class SkillKind : std::int32_t { Bomb = 0, Teleport = 1, Hint = 2 };

class GameControl : public ComponentOf<GameControl> {
public:
    using UndoStyle = ck::UndoStyle;
    using Piece = ComponentRef<GameSetup>;
    using Facing = std::array<float, 2>;

    // One history entry; never changed after construction.
    struct Undo {
        std::int32_t posX;
        std::int32_t posY;
        UndoStyle style;
        std::int32_t indexBox;
        std::optional<Facing> direction;  // absent for Teleport and DestroyWall

        Undo(std::int32_t x, std::int32_t y, UndoStyle s, Facing d, std::int32_t index)
            : posX(x), posY(y), style(s), indexBox(index), direction(d) {}
        Undo(std::int32_t x, std::int32_t y, UndoStyle s, std::int32_t index)
            : posX(x), posY(y), style(s), indexBox(index) {}
    };

    // A picture put on the tapped skill target, drawn at its own size times the board scale.
    struct SkillMark {
        std::string sprite;
        Vec2 size;
    };

    static inline GameControl* Instance = nullptr;

    float speedMove = 0.2f;
    std::int32_t sizeCaro = 80;
    Piece character;
    std::vector<Piece> listBox, listWall, listPoint, listInviWall, listCaro;
    std::int32_t moveH = 0;
    std::int32_t moveV = 0;
    bool isMove = false;
    bool isBlock = false;
    std::int32_t moveNumber = 0;
    // Steps that pushed a box, counted as moveNumber is: the hint's too, less those undone.
    std::int32_t pushNumber = 0;
    std::int32_t numberStar = 3;
    bool endGame = false;
    std::string starString;
    std::string bestMove;
    std::string bestPush;  // saved key of the stage's fewest pushes, beside bestMove
    std::vector<Undo> listUndo;
    ObjectId centerMap;
    Facing direction{0, 0};
    std::int32_t inDexBox = -1;
    UndoStyle u = UndoStyle::Normal;
    std::int32_t countV = 0;
    std::int32_t countH = 0;
    bool checkUndo = false;
    // Steps that redo can play again, the next one last: each undone step pushes its own; a new
    // step, a skill, a reset, or the undo of a skill (which redo never replays) empties it.
    std::vector<PosObject> listRedo;
    bool checkRedo = false;  // the redo control or key is held: redo steps follow one another
    std::int32_t typeSkill = -1;
    std::int32_t posSkillX = -1000;
    std::int32_t posSkillY = -1000;
    Piece gameObjectSkill;
    ObjectId panelHint;
    // The hint playback's speed, and the bar on the overlay whose label shows it. The overlay also
    // stays up under the end panel, so the bar shows only while a playback runs.
    float playbackSpeed = 1;
    ObjectId playbackSpeedBar;
    ObjectId textPlaybackSpeed;

    // Scene data beyond the board model.
    // The on-screen room for the board (design units): the board root's parent is scaled so the
    // whole grid fills it, keeping it centred; a small stage grows only to a readable cell size.
    Vec2 boardAreaSize{700, 760};
    // Confirmation panel picture per skill kind (bomb, teleport, hint) and the prompt under it.
    std::array<std::string, 3> skillPanelSprite{"icon_bomb", "icon_teleport", "icon_hint"};
    std::array<std::string, 3> skillPrompt{"Tap a wall to blow it up", "Tap a cell to jump to",
                                           "Watch the solution?"};
    ObjectId textPanelSkill;
    // Marker of the tapped target: on a wall (bomb) and on a floor cell (teleport).
    std::array<SkillMark, 2> skillMark{{{"icon_bomb", {64, 64}}, {"cell_target", {80, 80}}}};

    // Why the stage could not be loaded; empty when it was.
    std::string loadError;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Loads the stage before the level scene controller builds it.
    [[nodiscard]] int executionOrder() const override { return -10; }

    // Board model.
    // Takes over the built pieces; their cells as laid out become the board value and its start.
    void AddListObject();
    void SetPosMap();
    void SetAnimation(const std::string& s, bool b);
    void AddAnimation(const std::string& s, bool b, float delay);
    void SetDiretion(float i, float j);
    [[nodiscard]] bool CheckCollisionPoint(const GameSetup& box) const;
    // The board as it stands, the value every rule steps; empty until AddListObject.
    [[nodiscard]] const BoardCells& board() const noexcept { return board_; }
    // Design-unit world position of the centre of cell (column, row) as the board is drawn now.
    [[nodiscard]] Vec2 cellCentre(int column, int row) const;

    // Moves and pushes.
    void VerticalDownAndEnter(std::int32_t i);
    void HorizontalDownAndEnter(std::int32_t i);
    void CheckEnter();
    // After the rules have carried out a push on the board value (inDexBox names the box, -1 for a
    // walk), the box's piece follows: it rides on the keeper to its new cell and shows whether that
    // holds a goal. Returns the kind of the step, also stored in u.
    UndoStyle CheckCollisionBox();
    void MoveEachCell(ObjectId t);
    void CheckPress(ObjectId t);

    // Completion, move count and stars.
    void SetNumberMove();
    void SetUpPanelEndGame();
    void SetDataEndGame();
    void SetScaleStar(ObjectId t);
    void SetUndoScaleStar(ObjectId t);
    // Adds delta to pushNumber and shows it in the top bar.
    void countPush(std::int32_t delta);

    // Undo and reset.
    void UndoClick();
    void UndoInstage();
    void Undoo();
    void SetUndoData();
    void ResetInStage();

    // Redo: steps forward again through the player's own step path (rules, animation, move count),
    // one step per press and on while held, as undo goes back.
    void RedoClick();
    void Redoo();

    // Skills.
    void Skill(std::int32_t i);
    void Skill(SkillKind kind) { Skill(static_cast<std::int32_t>(kind)); }
    void ShowPanelYesNo();
    void SetTele();
    void HidePanelYesNo();
    void ButtonYesSkill();
    void ButtonNoSKill();
    void TeleCharacter();
    void DestroyWall();

    // Whether a skill is being chosen now: from the opening of its confirmation panel until it is
    // confirmed or cancelled (typeSkill keeps the last kind chosen after that).
    [[nodiscard]] bool choosingSkill() const noexcept { return choosingSkill_; }

    // The pause panel halts the board where it stands: a step, undo step or hint playback under way,
    // the keeper's animation and the controller's own waits stop, and go on from there when play
    // resumes.
    void setPaused(bool paused);
    [[nodiscard]] bool paused() const noexcept { return paused_; }

    // The screen's shape changed: the board fills its new room at once.
    void setBoardArea(Vec2 size);

    // Hint playback.
    // What the steps played under the overlay are: a solution the hint shows (the stored one, or one
    // from where the player stands), or the player's best run watched again. None once a reset has
    // ended it; a finished stage keeps its kind.
    enum class Playback : std::uint8_t { None, Hint, BestRun };
    [[nodiscard]] Playback playback() const noexcept { return playbackKind_; }
    // The playback's remaining steps at once, unanimated: the board as the playback leaves it.
    void finishPlayback();
    // A tap on the overlay during the playback: the steps to come play kFastPlayback times as fast,
    // or at their own pace again. Nothing happens outside a playback.
    static constexpr float kFastPlayback = 4;
    void TogglePlaybackSpeed();
    // Space held down plays fast, its release at the playback's own pace.
    void SetFastPlayback(bool fast);
    void AnimationHint();
    void Hint();
    void ControlHint();
    void Control(const std::vector<std::array<std::int32_t, 2>>& steps, std::size_t i);
    // Plays `steps` from the current position as the hint plays its solution (one hint item, the
    // steps counted as moves, the stage ending solved), without going back to the start. Nothing
    // happens while a step is under way or once the stage is finished.
    void HintFromHere(std::vector<std::array<std::int32_t, 2>> steps);
    // Whether the stage's stored solution solves it from its start.
    [[nodiscard]] bool storedSolutionSolves() const;
    // The stage's stored solution as one-cell steps from its start; empty when it has none.
    [[nodiscard]] std::vector<PosObject> storedSteps() const;

    // The hint indicator: first child of the character's visual. Null without a character.
    [[nodiscard]] ObjectId hintIndicator() const;

    // The player's best run (best_run.hpp), from the end panel or the stage grid: played back at
    // kReplayPace from the start, with the skip control, through the hint's step path; the stage
    // ends solved as it did, and nothing is saved by it. A saved run that no longer solves the
    // stage is dropped and the player told; nothing else happens then.
    static constexpr float kReplayPace = 2;
    ObjectId skipReplay;  // the skip control over the playback overlay, shown only while a replay runs
    void WatchBest();
    void SkipReplay();
    // The stage's saved run as it would play now; empty (and dropped) when it does not solve the stage.
    [[nodiscard]] std::optional<std::vector<PosObject>> bestRun() const;

private:
    void showPlaybackSpeed() const;

    // Shared by both press directions and the continuation: the rules judge a step in the held
    // direction and, unless it is refused (or, for a press, a step is under way), it starts.
    void tryStep(bool isPress);
    // The rules' verdict on a step in (moveH, moveV) from the board value; isBlock and the push
    // test's counter of the moving axis record what the tests found.
    [[nodiscard]] StepResult judgeStep();
    // The board is free again: the direction pressed during the step that has just ended is played
    // now; false when none was pressed.
    bool playQueuedStep();
    // Carries out a step the rules accepted in (moveH, moveV) on the board value, and the keeper's and
    // a pushed box's pieces follow: every step, the player's and the hint's, changes the board here.
    UndoStyle advancePieces(GameSetup& keeper, const StepResult& step);
    void stepEnded(ObjectId t, std::uint64_t epoch);
    // Keeps listRedo as an undo entry taken back leaves it.
    void rememberForRedo(const Undo& undone);
    // The last step solved the stage: the keeper's breath and the end panel.
    void showStageSolved();
    void undoStepEnded(std::uint64_t epoch);
    void hintStepEnded(std::size_t next, std::uint64_t epoch);
    // One playback step on the board through the rules, with its count: false when refused.
    bool playbackStep(std::int32_t dx, std::int32_t dy);
    // The best-run record after a new best: kept when the player's own steps made it.
    void keepBestRun() const;
    [[nodiscard]] std::string bestRunKeyOfStage() const;
    void stopHintPlayback();
    // Spends the hint item, shuts off input with the overlay and plays `steps` after a short wait.
    void startPlayback(std::vector<std::array<std::int32_t, 2>> steps, bool fromStart);
    // Shuts off input with the overlay and plays `steps`, `pace` times the hint's own speed, after
    // `delay` seconds: the part of every playback that spends nothing.
    void playBack(Playback kind, std::vector<std::array<std::int32_t, 2>> steps, float pace, float delay);
    // A stage opened before its file got a solution (a pack solved in the background) takes it up.
    void takeLateSolution();
    // The keeper turns to the step under way and walks, or pushes with its sound.
    void showStepLook();
    [[nodiscard]] bool skillTargetStillValid() const;
    // The index of the tapped wall (gameObjectSkill) in listWall while it still stands on the tapped
    // cell; -1 otherwise.
    [[nodiscard]] std::int32_t tappedWall() const;
    void fitBoardToArea();

    [[nodiscard]] GameManager* manager() const;
    [[nodiscard]] AudioControl* audio() const;
    [[nodiscard]] const Stage* stage() const;
    [[nodiscard]] ObjectId characterVisual() const;
    void playEffect(std::string AudioControl::*clip) const;
    void stopEffect() const;
    void setPieceCell(GameSetup& piece, PosObject cell, bool movePicture) const;
    void showBoxPicture(const GameSetup& box) const;
    void carryBackToBoxes(ObjectId box) const;
    void releaseCarriedBox() const;
    // The piece that shows entry `index` of a list of the board value; null when there is none.
    [[nodiscard]] static GameSetup* pieceAt(const std::vector<Piece>& list, std::int32_t index);

    // Bumped by every reset: a wait or step completion that was started before a reset finds a
    // different value and leaves the board alone.
    std::uint64_t epoch_ = 0;
    std::optional<PosObject> queuedStep_;  // (column step, row step) of the newest press during a step
    bool choosingSkill_ = false;
    bool redoing_ = false;  // the step being started is a redo step, which keeps listRedo
    bool paused_ = false;
    std::vector<std::array<std::int32_t, 2>> playback_;  // the steps the hint playback plays
    bool playbackFromStart_ = true;
    Playback playbackKind_ = Playback::None;
    std::size_t playbackNext_ = 0;  // the first playback step not yet on the board
    float playbackPace_ = 1;
    BoardCells board_;
    BoardCells start_;  // the board as the stage lays it out, which a reset restores
};

}  // namespace ck
