/*
 * Redraws the piece sheet for the chapter last chosen in the collection each time it is enabled.
 * The chapter number comes from PopuPieceCollection, the counts from DataManager and the artwork
 * from the lists the builder filled. Leaving the sheet leads either to play through the menu or
 * back to the collection.
 */
#include "game/pieces/popup_piece_chapter.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_manager.h"
#include "game/pieces/popup_piece_collection.h"

namespace game {

void PopuPieceChapter::Awake() {
    Instance = this;
}

void PopuPieceChapter::OnDestroy() {
    // Another sheet may have taken Instance in its Awake by now, so it is cleared only if it still
    // points here.
    if (Instance == this) Instance = nullptr;
}

void PopuPieceChapter::OnEnable() {
    Id = PopuPieceCollection::CurrentId();
    DataManager* data = DataManager::Instance;
    if (!data || Id < 0 || Id >= int(data->listChapterData.size())) return;
    const ChapterData& chapter = data->listChapterData[Id];
    const int pu = chapter.piecesUnlock;
    // At least 1, so a chapter without pieces does not divide by zero. With 4 of 6 the label reads
    // "4/6" and the bar fills to about 0.67.
    const int np = std::max(chapter.numPieces, 1);
    if (txtamountPices) txtamountPices->text = std::to_string(pu) + "/" + std::to_string(np);
    if (imgProgress) imgProgress->fillAmount = float(pu) / float(np);
    const PieceChapters* art = Id < int(pieceChapters.size()) ? &pieceChapters[Id] : nullptr;
    for (int i = 0; i < int(pieces.size()); ++i) {
        Pieces& slot = pieces[i];
        // A slot counts as earned only if this chapter also has a sprite for it; otherwise it
        // keeps its placeholder.
        const bool earned = i < pu && art && i < int(art->sprPieces.size());
        if (slot.lockItem) slot.lockItem->SetActive(!earned);
        if (slot.unlockItem) slot.unlockItem->SetActive(earned);
        if (!earned || !slot.imgs) continue;
        slot.imgs->sprite = art->sprPieces[i];
        auto* rect = engine::RectTransform::Of(slot.imgs->gameObject());
        if (i < int(art->positionItem.size()))
            rect->SetAnchoredPosition({art->positionItem[i].x, art->positionItem[i].y});
        if (i < int(art->sizeItem.size())) rect->sizeDelta = art->sizeItem[i];
    }
}

void PopuPieceChapter::GoClick() {
    if (MenuManager::Instance) MenuManager::Instance->ButtonPlay();
}

void PopuPieceChapter::ExitDialog() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupPieceCollection);
}

}  // namespace game
