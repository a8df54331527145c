/*
 * Shows the progress of the chapters and counts finished pictures into the big collection, one
 * after another, as a timed sequence. A chapter's miniGame value drives this: 1 is a finished
 * picture still to be counted, and 2 is one already counted. Completion raises the saved total,
 * and at five hands over to Gift, which pays once. Choosing a row leads to the chapter's piece
 * sheet or its jigsaw board.
 */
#include "game/pieces/popup_piece_collection.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/button_gold.h"
#include "game/economy/wallet.h"
#include "game/home/chapter_manager.h"
#include "game/home/menu_manager.h"
#include "game/pieces/popup_piece_chapter.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

// The object is activated before its particle systems are played, since the bursts may be inactive
// until needed.
void PlayParticles(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    for (auto* particles : obj->GetComponentsInChildren<engine::ParticleSystem>())
        particles->Play();
}

int Current() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
}

}  // namespace

void PopuPieceCollection::Awake() {
    Instance = this;
}

void PopuPieceCollection::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PopuPieceCollection::OnEnable() {
    // A reopening while the last sequence still runs starts it afresh, never twice at once.
    if (sequence_) StopRoutine(sequence_);
    sequence_ = StartRoutine(Completion());
    if (!setUp_) SetUp();
}

// Fills the rows on the first enable only. Rows beyond the current chapter, or without chapter
// data, are skipped and keep the locked face they were built with.
void PopuPieceCollection::SetUp() {
    setUp_ = true;
    DataManager* data = DataManager::Instance;
    if (!data) return;
    const int current = Current();
    for (int a = 0; a < int(pieceChapters.size()); ++a) {
        Pieces& entry = pieceChapters[a];
        if (a > current || a >= int(data->listChapterData.size())) continue;
        const ChapterData& chapter = data->listChapterData[a];
        const int pu = chapter.piecesUnlock;
        const int np = std::max(chapter.numPieces, 1);
        Show(entry.lockItem, false);
        Show(entry.unlockItem, true);
        // nearbyint rounds to the nearest whole number, and halves go to the even one by default:
        // 2 of 6 gives "33%", while 1 of 8, or 12.5, gives "12%".
        if (entry.txtProgress)
            entry.txtProgress->text =
                std::to_string(int(std::nearbyint(float(pu) / float(np) * 100))) + "%";
        if (entry.txtamountPices)
            entry.txtamountPices->text =
                chapter.miniGame > 0 ? "Completed" : std::to_string(pu) + "/" + std::to_string(np);
        if (entry.imgProgress) entry.imgProgress->fillAmount = float(pu) / float(np);
        if (entry.imgProgress1) entry.imgProgress1->fillAmount = float(pu) / float(np);
        if (pu >= np) {
            Show(entry.icon, true);
            if (entry.txtProgress) entry.txtProgress->gameObject()->SetActive(false);
        }
    }
}

// A count of 3 writes "3/5" and colours icons 0 to 2, leaving the others grey.
void PopuPieceCollection::ShowCount(int bigPieces) {
    if (txtProgress) txtProgress->text = std::to_string(bigPieces) + "/5";
    for (int i = 0; i < int(bigIcons.size()); ++i)
        if (bigIcons[i])
            bigIcons[i]->color =
                i < bigPieces ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.52f, 0.8f};
}

// A popup closed in the middle of the sequence must not go on reporting itself busy.
void PopuPieceCollection::OnDisable() {
    busy_ = false;
}

// Counts in the chapters whose miniGame is 1, taking 2.5 seconds for each: 1.5 for the flying
// pieces and 1 for the burst. Stopping it before a chapter is counted loses nothing, because the
// mark stays 1 and the next opening finds it again.
engine::Routine PopuPieceCollection::Completion() {
    DataManager* data = DataManager::Instance;
    if (!data) co_return;
    PlayerData& player = data->playerData;
    busy_ = true;
    if (imgProgress) imgProgress->fillAmount = float(player.bigPieces) / kBigPieces;
    ShowCount(player.bigPieces);
    co_await engine::Wait(kFirstWait);
    for (int i = 0; i < kBigPieces && i < int(data->listChapterData.size()); ++i) {
        if (data->listChapterData[i].miniGame != 1) continue;
        Pieces* entry = i < int(pieceChapters.size()) ? &pieceChapters[i] : nullptr;
        if (entry) PlayParticles(entry->pieceFlying);
        co_await engine::Wait(kFlySeconds);
        // Counted once: the state is looked at again after the wait.
        if (data->listChapterData[i].miniGame != 1) continue;
        Show(par, true);
        // Each picture adds a fifth to the bar, so a total of 2 moves it from 0.4 to 0.6. The fill
        // takes 0.5 seconds and the burst wait lasts 1, so the next step starts from a settled
        // value.
        if (imgProgress)
            engine::Tween::FillAmount(*imgProgress, imgProgress->fillAmount + 1.0f / kBigPieces,
                                      kFillSeconds);
        // The mark and the total change together and are saved before the next wait, so a sequence
        // started afresh does not count this chapter again.
        data->listChapterData[i].miniGame = 2;
        player.bigPieces += 1;
        ShowCount(player.bigPieces);
        if (entry && entry->txtamountPices) entry->txtamountPices->text = "Completed";
        data->SaveChapterData(i);
        data->SavePlayerData();
        co_await engine::Wait(kBurstSeconds);
        Show(par, false);
    }
    // This is tested on each run, not just after a new picture, so a gift missed because the popup
    // closed early is still offered at the next opening.
    if (player.bigPieces > kBigPieces - 1) co_await Gift();
    busy_ = false;
}

// Opens the gift box, pays the gold and lets the coins fly. A bigGiftPieces of 1 means already
// paid and ends it at once.
engine::Routine PopuPieceCollection::Gift() {
    DataManager* data = DataManager::Instance;
    if (!data || data->playerData.bigGiftPieces == 1) co_return;
    if (anim) {
        anim->SetActive(true);
        if (auto* skeleton = anim->GetComponent<engine::SkeletonAnimation>())
            skeleton->SetAnimation(0, "animation", false);
    }
    co_await engine::Wait(kGiftOpenSeconds);
    // The mark is read again because the gift may have been paid during the wait.
    if (data->playerData.bigGiftPieces == 1) co_return;
    if (anim && !anim->children().empty()) anim->children().front()->SetActive(true);
    if (effect) {
        effect->SetActive(true);
        for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
            // Coins are aimed at the gold counter's icon when there is one; otherwise the
            // particles keep the target they had.
            if (ButtonGold::Instance && ButtonGold::Instance->iconGold)
                particles->target = ButtonGold::Instance->iconGold;
            particles->Play();
        }
    }
    // The mark is set before the credit, whose one save writes both together.
    data->playerData.bigGiftPieces = 1;
    Wallet::Credit(kGiftGold, GoldShown::NoEffect);
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(data->playerData.level, "in_pieces", kGiftGold);
    co_await engine::Wait(kCoinsSeconds);
    if (effect)
        for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
            particles->Stop();
}

// A row still showing its locked face does not respond. With 4 of 6 pieces the chapter's sheet
// opens, and with 6 of 6 the request goes to ChapterManager; either way the collection then
// closes.
void PopuPieceCollection::ShowPieceMode(int id) {
    if (id < 0 || id >= int(pieceChapters.size())) return;
    engine::GameObject* lock = pieceChapters[id].lockItem;
    if (lock && lock->activeSelf()) return;
    DataManager* data = DataManager::Instance;
    if (!data || id >= int(data->listChapterData.size())) return;
    const ChapterData& chapter = data->listChapterData[id];
    // Set before the sheet is spawned, because its OnEnable reads the chapter through CurrentId.
    Id = id;
    if (chapter.piecesUnlock < chapter.numPieces) {
        if (PopupManager::Instance)
            if (engine::GameObject* sheet =
                    PopupManager::Instance->SpawnPopupResult(PopupType::PopupPieceChapter))
                if (auto* behaviour = sheet->GetComponent<PopuPieceChapter>()) behaviour->Id = id;
    } else if (ChapterManager::Instance) {
        ChapterManager::Instance->ShowPieceMode(id);
    }
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

// Closing by the button also resets the menu's isEffectDone, which ShowPieceMode leaves alone when
// it closes the popup.
void PopuPieceCollection::ExitDialog() {
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = false;
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

}  // namespace game
