#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "game/core/player_type.h"

namespace engine {
class LineRenderer;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class ItemGoal;
class PlayerCollider;

// One character and the path the user draws for it. A stroke that starts on the character's
// touch area and is lifted on a free goal of its kind, with at least five points, is accepted;
// once every character has one, all walk at once. One-way characters stay at their goal;
// two-way ones must arrive with their pick-ups and walk back home. The chapter variants derive
// from this class and override its virtual steps.
class Player : public engine::Behaviour {
    ENGINE_COMPONENT(Player, engine::Behaviour)
  public:
    static constexpr int kMinPoints = 5;
    // Paths this much longer than the shortest walk in larger steps.
    static constexpr int kLongPathStep = 5;

    PlayerType playerType = PlayerType::Girl;
    PlayerType goalChoose = PlayerType::Girl;
    bool isOneWay = true;
    engine::LineRenderer* line = nullptr;
    engine::Transform* player = nullptr;  // the body, which is what moves
    engine::Transform* goals = nullptr;
    engine::SkeletonAnimation* spine = nullptr;
    engine::Transform* initPos = nullptr;
    engine::Transform* posHitFirst = nullptr;  // carries the touch area's box
    engine::Vec3 previousPosition{};
    float minDistance = 0.1f;
    float maxDistance = 1;
    engine::Vec3 currentPostion{};
    engine::Vec3 originPos{};
    float MovementSpeed = 0;
    int index = 0;
    bool isExitTouch = false;
    bool canDraw = false;
    bool canMove = false;
    bool canMoveBack = false;
    bool playerCanDraw = false;
    // A stroke crossed a deadly object, a monster or a road while this character had no path.
    bool hitObs = false;
    int countClick = 0;
    float lengthLine = 0;
    float lengthLineDlg = 0;
    bool finishGoals = false;
    engine::GameObject* saveItemGoal = nullptr;
    engine::GameObject* lineTut = nullptr;
    engine::GameObject* effectWin = nullptr;
    float dirStart = 1;
    bool canCollect = false;
    int numCollect = 1;
    engine::GameObject* parSticker = nullptr;
    engine::Transform* parClone = nullptr;
    int idxPlus = 1;

    // Virtual steps, in the order the variants know them.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void ReceivedDistanceLine(int id);
    virtual void GameFail(bool state);
    virtual void FinishGoals(bool state);
    void Update() override;
    virtual void SuggestDraw();
    virtual void CheckHitGoals();
    virtual void ResetLine();
    virtual void DrawLine();
    virtual void Move();
    virtual void MoveBack();
    virtual void WaitMoveEnd();

    void ReceivedBrush(int id);

    PlayerCollider* body() const;

  protected:
    // Where every path starts: the marker, or the body when there is none.
    engine::Vec3 StartPoint() const;
    // Back to the start point alone, hidden.
    void ClearLine();
    // The goal under the finger when it accepts this character's stroke, else null.
    ItemGoal* GoalUnderRelease(bool sharedGoals = false) const;
    void AcceptPath(ItemGoal* goal);
    // The interface's share of the pointer and this character's stroke, for this frame. With
    // `sharedGoals` a goal another character has taken still takes this one's path too. True
    // when the frame accepted this character's path.
    bool ReadInput(bool sharedGoals = false);
    // Steps 1 to 7 of a walk out: pace, animation, one move, facing, the walk start, the advance.
    void WalkStep();
    // The goal the accepted path ends on, or null.
    ItemGoal* ChosenGoal() const;
    // The win effect shown where the body stands, for the variants that hide the body.
    void ShowEffectWinAtBody();
    // Speed and step size of this frame's walk, out or back.
    void PaceWalk();
    // Moves the body towards point i by at most this frame's distance.
    void StepTowards(engine::Vec3 target);
    bool Reached(int i) const;
    void Arrive();
    engine::Routine MoveEndAfter(float seconds);

  private:
    // Draws, accepts or clears the stroke from this frame's pointer; true when it accepted it.
    bool ReadPointer(bool sharedGoals);

    // The press being held went to the interface (a popup, a button, a panel over the game).
    bool pressOnUI_ = false;
};

}  // namespace game
