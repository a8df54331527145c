#pragma once
// Steps the two level result popups share.
#include <array>
#include <functional>

#include "engine/core/object.h"

namespace game::resultpopup {

// The stored "ChapterUnlock": the chapter being played, 0 for the first.
int StoredChapter();
// The level controller's level number, 0 without one.
int PlayedLevel();
// The gameplay scene, anew (the level to play is read from the save when it starts).
void LoadGameplay();
// The backdrop of the stored chapter from one per chapter group: chapters 0 and 1 share the
// first, chapters 2 to 5 have one each, any other has none (null).
engine::GameObject* ChapterBackdrop(int chapter, const std::array<engine::GameObject*, 5>& byGroup);
// A rewarded advert through the advert service; without the service, as with no advert ready.
void RequestRewardedAd(std::function<void()> onComplete, std::function<void()> onFail,
                       std::function<void()> onShow);
// A button's entrance: scale from its small template size to 1 after `delay`, springing.
void SpringIn(engine::GameObject* obj, float seconds, float delay);

}  // namespace game::resultpopup
