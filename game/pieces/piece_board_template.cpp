/*
 * Builds one chapter's jigsaw board as an inactive tree of UI objects and hands the parts that
 * change during play to the PuzzleManager on its root. BuildJigsawBoard lays the tray and track
 * first, then the picture with its slots and pieces, then the ending, so later siblings lie over
 * earlier ones. Slots and pieces share the picture as parent and so measure from the same centre.
 * Pieces of the later stage and the ending's parts wait inactive or at scale zero.
 */
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/popup_look.h"
#include "game/pieces/alive_picture.h"
#include "game/pieces/piece_content.h"
#include "game/pieces/piece_looks.h"
#include "game/pieces/piece_puzzle.h"
#include "game/pieces/piece_rule.h"
#include "game/pieces/piece_templates.h"
#include "game/pieces/puzzle_manager.h"
#include "game/pieces/puzzle_slot.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace piecelook;

// The board is drawn at kBoardSize and shown at the chapter map's mini-game scale, which fills
// the reference screen.
constexpr Vec2 kBoardSize{830, 1477};
// 830 x 1477 times 1.3 is about 1079 x 1920.
constexpr float kBoardScale = 1.3f;
constexpr float kPictureY = 230;
constexpr float kTrackY = 625;
constexpr float kTouchShare = 0.5f;  // of a piece's drawn size: where it is taken and snaps
constexpr float kSlotShare = 0.3f;
const engine::Color kSlotTint{0.18f, 0.16f, 0.23f, 0.22f};

// Three spots stand at x -250, 0 and 250, joined by two 250 px lines centred at -125 and 125. The
// first spot starts reached; the lines and the other two spots start off.
void AddTrack(GameObject* board, PuzzleManager* manager) {
    GameObject* track = PlaceUI(board, "Track", {0, kTrackY}, {620, 120});
    AddBlock(track, "Base", {0, 0}, {500, 16}, kGrey);
    manager->line1 = AddBlock(track, "Line1", {-125, 0}, {250, 16}, kGreen)->gameObject();
    manager->line2 = AddBlock(track, "Line2", {125, 0}, {250, 16}, kGreen)->gameObject();
    manager->line1->SetActive(false);
    manager->line2->SetActive(false);
    // Addresses of the manager's fields, so that the loop can fill circle, circle1 and circle2 by
    // index.
    GameObject** circles[] = {&manager->circle, &manager->circle1, &manager->circle2};
    const char* names[] = {"Circle", "Circle1", "Circle2"};
    for (int i = 0; i < 3; ++i) {
        GameObject* spot = PlaceUI(track, names[i], {-250.0f + 250 * i, 0}, {100, 100});
        auto* disc = spot->AddComponent<engine::Image>();
        disc->sprite = "button_round_green";
        disc->raycastTarget = false;
        GameObject* mark = PlaceUI(spot, "Mark", {0, 4}, {64, 64});
        auto* check = mark->AddComponent<engine::Image>();
        check->sprite = i == 2 ? "icon_star" : "icon_check";
        check->raycastTarget = false;
        mark->SetActive(i == 0);
        if (i > 0) spot->SetActive(false);
        *circles[i] = spot;
    }
    // The steps still ahead, greyed under the ones reached.
    for (int i = 1; i < 3; ++i) {
        // The name takes a single digit, which is enough for Ahead1 and Ahead2.
        GameObject* ahead =
            PlaceUI(track, std::string("Ahead") + char('0' + i), {-250.0f + 250 * i, 0}, {90, 90});
        auto* disc = ahead->AddComponent<engine::Image>();
        disc->sprite = "button_grey";
        disc->raycastTarget = false;
        // Index 0 puts the disc behind the spots made above; at 90 px it is fully covered once the
        // 100 px spot is switched on.
        ahead->transform.SetSiblingIndex(0);
    }
}

void AddPiece(GameObject* picture, PuzzleManager* manager, const BoardPiece& p, bool firstStage,
              float placedScale) {
    // The size in the content is the size in the picture, so it is divided by the scale of a
    // placed piece: 160 px at placedScale 0.8 is drawn at 200, and 200 x 0.8 covers 160 again.
    const Vec2 drawn = p.size / placedScale;
    GameObject* obj = PlaceUI(picture, "Piece" + std::to_string(p.id), {0, 0}, drawn);
    auto* rect = engine::RectTransform::Of(obj);
    rect->pivot = p.pivot;
    // The start is measured from the board's centre but the parent picture sits kPictureY above
    // it: a start y of -395 becomes -625 here.
    rect->SetAnchoredPosition({p.start.x, p.start.y - kPictureY});
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = p.sprite;
    image->raycastTarget = false;
    auto* piece = obj->AddComponent<PiecePuzzle>();
    piece->Id = p.id;

    // The touch body sits at the piece's centre (its pivot), named with its number.
    GameObject* touch = PlaceUI(obj, std::to_string(p.id), {0, 0}, drawn * kTouchShare);
    // Anchoring to the piece's pivot makes position zero fall on that point even when the pivot is
    // not in the middle of the sprite. The position is set again afterwards because it is relative
    // to the anchors.
    engine::RectTransform::Of(touch)->anchorMin = engine::RectTransform::Of(touch)->anchorMax =
        p.pivot;
    engine::RectTransform::Of(touch)->SetAnchoredPosition({0, 0});
    auto* box = touch->AddComponent<engine::BoxCollider2D>();
    box->size = drawn * kTouchShare;
    auto* collider = touch->AddComponent<PieceCollider>();
    // The link goes both ways: the collider finds the piece it belongs to, and the piece finds its
    // touch body.
    collider->pieceRoot = piece;
    piece->touch = collider;

    // First-stage pieces lie in the tray at tray scale; the rest go to piecesHide, inactive and at
    // scale zero. Each piece is in exactly one of the two lists.
    if (firstStage) {
        obj->transform.localScale = {PiecePuzzle::kTrayScale, PiecePuzzle::kTrayScale, 1};
        manager->pieces.push_back(obj);
    } else {
        obj->transform.localScale = {0, 0, 0};
        obj->SetActive(false);
        manager->piecesHide.push_back(obj);
    }
}

// Slots stay at scale 1, so they use the content's size undivided, and the same pivot as the piece
// so that the two outlines match when their positions do.
void AddSlot(GameObject* picture, PuzzleManager* manager, const BoardPiece& p) {
    GameObject* obj = PlaceUI(picture, "Slot" + std::to_string(p.id), {0, 0}, p.size);
    auto* rect = engine::RectTransform::Of(obj);
    rect->pivot = p.pivot;
    rect->SetAnchoredPosition(p.slot);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = p.sprite;
    image->color = kSlotTint;
    image->raycastTarget = false;
    auto* slot = obj->AddComponent<Piece>();
    slot->Id = p.id;
    slot->image = image;
    slot->board = manager;
    // The slot's body is smaller than the slot: a piece snaps once it is well over it.
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    // For a 200 px piece at scale 1 the touch body is 100 px wide and this one 60, so they meet on
    // that axis once the centres are less than 80 px apart.
    box->size = p.size * kSlotShare;
    slot->body = box;
}

void AddEnding(GameObject* board, GameObject* picture, PuzzleManager* manager,
               const BoardContent& content) {
    GameObject* alive = PlaceUI(picture, "AnimCow", {0, 0}, {612, 612});
    auto* image = alive->AddComponent<engine::Image>();
    image->sprite = content.picture;
    image->raycastTarget = false;
    alive->AddComponent<AlivePicture>()->look = content.alive;
    // Starts at nothing; the size to grow to is kept apart in animCowScale, since the transform no
    // longer tells it.
    alive->transform.localScale = {0, 0, 0};
    alive->SetActive(false);
    manager->animCow = alive;
    manager->animCowScale = {content.alive.scale, content.alive.scale, 1};
    manager->firework = AddBurst(picture, "Firework", {0, 100}, "effect_sparkle", 24, 70);

    GameObject* reward = PlaceUI(board, "Reward", {0, -330}, {520, 200});
    reward->AddComponent<engine::Image>()->sprite = "panel";
    AddIcon(reward, "Coin", "icon_coin", {-120, 0}, 120)->raycastTarget = false;
    AddPanelText(reward, "TxtGold", "+" + std::to_string(content.rwdGold), {60, 0}, {300, 100}, 72,
                 true);
    // Unlike the picture and the button, the reward stays active and is hidden by its scale alone.
    reward->transform.localScale = {0, 0, 0};
    manager->reward = reward;

    engine::Button* done = AddPrimaryButton(board, "ButtonDone", "Collect", {0, -560});
    BindClick(done, manager, &PuzzleManager::ClickDone);
    done->gameObject()->SetActive(false);
    manager->btnDone = done->gameObject();

    GameObject* effect = AddBurst(board, "Effect", {0, -330}, "icon_coin", 16, 70);
    // A canvas of its own with order 45, above the 30 of the canvas that holds the boards, so the
    // coins fly over the board.
    effect->AddComponent<engine::Canvas>()->sortingOrder = 45;
    manager->effect = effect;
}

}  // namespace

GameObject* BuildJigsawBoard(GameObject* parent, const BoardContent& content) {
    engine::BuildScope scope;
    GameObject* board =
        PlaceUI(parent, "MiniGame" + std::to_string(content.chapter), {0, 0}, kBoardSize);
    board->transform.localScale = {kBoardScale, kBoardScale, 1};
    auto* back = board->AddComponent<engine::Image>();
    back->color = engine::Color::FromHex("#BFE8FF");  // takes every touch meant for the menu
    auto* manager = board->AddComponent<PuzzleManager>();
    manager->chapter = content.chapter;
    manager->rwdGold = content.rwdGold;

    auto* tray = PlaceUI(board, "Tray", {0, -395}, {800, 620})->AddComponent<engine::Image>();
    tray->sprite = "panel";
    tray->raycastTarget = false;
    AddLightLabel(board, "Title", "Chapter " + std::to_string(content.chapter + 1), {0, 700},
                  {600, 80}, 56);
    AddTrack(board, manager);

    GameObject* picture = PlaceUI(board, "CowPieces", {0, kPictureY}, {612, 612});
    manager->cowPieces = picture;
    auto* silhouette =
        PlaceUI(picture, "Silhouette", {0, 0}, {612, 612})->AddComponent<engine::Image>();
    silhouette->sprite = content.picture;
    silhouette->color = {0.75f, 0.75f, 0.8f, 0.35f};
    silhouette->raycastTarget = false;

    // Must agree with the scale a placed piece ends at in this chapter, or the pieces will not
    // fill their slots.
    const float placedScale = content.chapter == 0 ? 1.0f : 0.8f;
    // Ids below tar1 belong to the first stage: with tar1 = 4, pieces 0 to 3 start in the tray. A
    // chapter without stages gives 0, and every piece starts hidden.
    const int tar1 = StagesOf(content.chapter) ? StagesOf(content.chapter)->tar1 : 0;
    // All slots are made before the first piece, so that no slot is drawn over a piece.
    for (const BoardPiece& p : content.pieces) AddSlot(picture, manager, p);
    for (const BoardPiece& p : content.pieces)
        AddPiece(picture, manager, p, p.id < tar1, placedScale);

    // The finished picture takes the still one's place in the same frame.
    GameObject* ending = PlaceUI(board, "Ending", {0, kPictureY}, {612, 612});
    // The ending has the picture's place but is its sibling, so switching CowPieces off leaves the
    // finished picture visible.
    AddEnding(board, ending, manager, content);

    // The centre is 70 px in from the top right corner, at (345, 668.5), which leaves 15 px beside
    // the 110 px button.
    GameObject* close = AddCloseButton(board, {kBoardSize.x / 2 - 70, kBoardSize.y / 2 - 70});
    BindClick(close->GetComponent<engine::Button>(), manager, &PuzzleManager::ExitDialog);
    manager->btnX = close;
    board->SetActive(false);
    return board;
}

}  // namespace game
