/*
 * Supplies the saucer's part of the goal sequence: the character throws its item, then leaves its
 * cheer to a callback from the saucer. Arrival depends on its own pick-ups, finishing on the
 * level's check.
 */
#include "game/gameplay/player_chap2.h"

#include "engine/core/object_ref.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/ufo_cow.h"

namespace game {

bool PlayerChap2::ArrivedReady() const {
    const PlayerCollider* b = body();
    return b && b->numCollect == numCollect;
}

bool PlayerChap2::FinishReady() const {
    return GameManager::Instance && GameManager::Instance->isCollectItem();
}

engine::Vec3 PlayerChap2::SequenceSpot() const {
    if (ufo && ufo->posStand) return ufo->posStand->position();
    return player->position();
}

void PlayerChap2::Cheer() {
    if (LevelLost()) return;
    if (PlayerCollider* b = body()) b->SetAnimWin();
    if (effectWin) effectWin->SetActive(true);
    PlaySlot(&AudioManager::Finish);
}

engine::Routine PlayerChap2::HandleAnim() {
    FaceEnd();
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    ThrowItem();
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    if (PlayerCollider* b = body()) b->SetAnimIdle();
    if (ufo) {
        // The callback may come after this character is gone, so it holds a reference it can test
        // instead of a bare this.
        engine::ObjectRef<PlayerChap2> self = this;
        const float x = ufo->posStand ? ufo->posStand->localPosition.x : 0;
        ufo->HandleAnim(
            [self] {
                if (PlayerChap2* live = self.Get()) live->Cheer();
            },
            x);
    }
    // Runs from the hand-over, not from the cheer: the finish is counted 3 s after the sequence
    // began, saucer or not.
    co_await engine::Wait(2.0f);
    CountFinish();
}

}  // namespace game
