/*
 * Fills in the goal sequence for a fire: the body stands at its spot, attacks, removes the goal
 * and takes its win pose, and the finish is counted 2.5 s after the start.
 */
#include "game/gameplay/player_chap5.h"

#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/player_collider.h"

namespace game {

void PlayerChap5::ReceivedDistanceLine(int id) {
    (void)id;
}

engine::Vec3 PlayerChap5::SequenceSpot() const {
    // Index 1 is read, so the goal needs at least two children; with fewer the body stays where it
    // is.
    if (saveItemGoal && saveItemGoal->children().size() > 1)
        return saveItemGoal->children()[1]->transform.position();
    return player->position();
}

engine::Routine PlayerChap5::HandleAnim() {
    FaceEnd();
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    PlayerCollider* b = body();
    if (b) b->SetAnimAttack();
    PlayAfter(&AudioManager::Fire, kFireDelay);
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    // The fire is out.
    if (ItemGoal* fire = ChosenGoal())
        fire->PopAway();
    else if (saveItemGoal)
        saveItemGoal->SetActive(false);
    if (b) b->SetAnimWin();
    if (effectWin) effectWin->SetActive(true);
    PlaySlot(&AudioManager::Finish);
    co_await engine::Wait(1.5f);
    CountFinish();
}

}  // namespace game
