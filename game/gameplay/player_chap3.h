#pragma once
#include "engine/routine/routine.h"
#include "game/gameplay/player.h"

namespace game {

class PlayerControllerChap3;

// A group level's character: it walks `timeMove` seconds behind its path, may share its goal
// with others, and vanishes `timeMove` seconds after the finish. A level's characters walk once
// every group has one accepted path; the others of a group stay where they are.
//
// The walk back of a two-way character runs at once while the delayed steps of its walk out
// are still arriving. The arrival ends the walk out: steps scheduled before it that run after it
// change nothing, so the walk back alone brings the character home, where its finish is raised
// and counted.
class PlayerChap3 : public Player {
  public:
    float timeMove = 0;
    int countS = 0;

    void Awake() override;
    void ReceivedDistanceLine(int id) override;
    void FinishGoals(bool state) override;
    void Update() override;
    // The path ends on the goal itself, where the characters of a group meet.
    void SuggestDraw() override;
    void Move() override;
    void MoveBack() override;

    // The group this character belongs to: the controller on its parent object.
    PlayerControllerChap3* Group() const;

  private:
    engine::Routine MoveDelay();
    engine::Routine SetOffPlayer();
    void DelayedStep();
    // The walk out has reached its end; later steps of it do nothing.
    bool arrived_ = false;
};

}  // namespace game
