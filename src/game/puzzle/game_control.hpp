// The board controller of one level scene: the piece lists and every piece of game state of the
// running stage: held direction, move count and stars, undo history, the chosen skill.
//
// Steps and undo steps never overlap: isMove is set from the start of a step or undo step until
// its end is handled. Everything runs on the main thread, from control events and tween
// completions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"
#include "game/level/pos_object.hpp"
#include "game/puzzle/game_setup.hpp"
#include "game/puzzle/undo_style.hpp"

namespace ck {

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
    std::int32_t numberStar = 3;
    bool endGame = false;
    std::string starString;
    std::string bestMove;
    std::vector<Undo> listUndo;
    ObjectId centerMap;
    Facing direction{0, 0};
    std::int32_t inDexBox = -1;
    UndoStyle u = UndoStyle::Normal;
    std::int32_t countV = 0;
    std::int32_t countH = 0;
    bool checkUndo = false;
    std::int32_t typeSkill = -1;
    std::int32_t posSkillX = -1000;
    std::int32_t posSkillY = -1000;
    Piece gameObjectSkill;
    ObjectId panelHint;

    // Why the stage could not be loaded; empty when it was.
    std::string loadError;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Loads the stage before the level scene controller builds it.
    [[nodiscard]] int executionOrder() const override { return -10; }

    // Board model.
    void AddListObject();
    void SetPosMap();
    void SetAnimation(const std::string& s, bool b);
    void AddAnimation(const std::string& s, bool b, float delay);
    void SetDiretion(float i, float j);
    [[nodiscard]] bool CheckCollisionPoint(const GameSetup& box) const;

    // Moves and pushes.
    void VerticalDownAndEnter(std::int32_t i);
    void HorizontalDownAndEnter(std::int32_t i);
    void VeticalClick(std::int32_t i) { VerticalDownAndEnter(i); }
    void HoriClick(std::int32_t i) { HorizontalDownAndEnter(i); }
    void CheckEnter();
    UndoStyle CheckCollisionBox();
    void MoveEachCell(ObjectId t);
    void CheckPress(ObjectId t);

    // Completion, move count and stars.
    [[nodiscard]] bool CheckEndGame(const std::vector<Piece>& list) const;
    void SetNumberMove();
    void SetUpPanelEndGame();
    void SetDataEndGame();
    void SetScaleStar(ObjectId t);
    void SetUndoScaleStar(ObjectId t);

    // Undo and reset.
    void UndoClick();
    void UndoInstage();
    void Undoo();
    void SetUndoData();
    void ResetInStage();

    // Skills.
    void Skill(std::int32_t i);
    void ShowPanelYesNo();
    void SetTele();
    void HidePanelYesNo();
    void ButtonYesSkill();
    void ButtonNoSKill();
    void TeleCharacter();
    void DestroyWall();

    // Hint playback.
    void AnimationHint();
    void Hint();
    void ControlHint();
    void Control(const std::vector<std::array<std::int32_t, 2>>& steps, std::size_t i);

private:
    [[nodiscard]] bool CheckBlock(const std::vector<Piece>& l, std::int32_t x, std::int32_t y) const;
    [[nodiscard]] bool CheckOut() const;
    void CheckBlockByWall(const std::vector<Piece>& l);
    void CheckBlockByOtherV();
    void CheckBlockByOtherH();
    void CheckBlockOther(const std::vector<Piece>& l, std::int32_t m, std::int32_t n, std::int32_t& counter);
    [[nodiscard]] UndoStyle CheckMoveStyle(std::int32_t x, std::int32_t y) const;
};

}  // namespace ck
