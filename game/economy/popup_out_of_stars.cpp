/*
 * Fills in the star shortfall when the popup is enabled and, on closing, sends the player to the
 * chapter's buildings. The count joins the stored chapter number with the star record in
 * DataManager.
 */
#include "game/economy/popup_out_of_stars.h"

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/home/tab_main.h"

namespace game {

int PopupOutOfStars::MissingStars() {
    DataManager* data = DataManager::Instance;
    if (!data) return 0;
    const int chapter =
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    // A chapter number outside the list counts as 0 stars, so the whole target is missing: a
    // target of 12 gives 12, while 7 stars held would give 5.
    const bool known = chapter >= 0 && std::size_t(chapter) < data->listChapterData.size();
    const int stars = known ? data->listChapterData[std::size_t(chapter)].star : 0;
    return data->MissionStarChap() - stars;
}

std::string PopupOutOfStars::MissingText(int stars) {
    return "Collect " + std::to_string(stars) + " stars to play the next chapter.";
}

void PopupOutOfStars::OnEnable() {
    if (txtStars) txtStars->text = MissingText(MissingStars());
}

void PopupOutOfStars::ExitDialog() {
    // Stars come from building: the way out leads to the chapter's buildings.
    if (TabMain::Instance) TabMain::Instance->ClickItemChapter();
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

}  // namespace game
