/*
 * Adds the piece parts to a chapter map that is already built: a progress bar on each chapter,
 * effects around the side button, and the jigsaw boards on a canvas of their own. AddPieceViews
 * finds the button and the ChapterManager by name under the map, and passes what it builds to the
 * behaviours that run it. Slots and boards come from CurrentPieceContent, so the content has to be
 * loaded before; without it the bars get placeholder slots and no board is made.
 */
#include "game/pieces/piece_menu_views.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/popup_look.h"
#include "game/home/chapter_manager.h"
#include "game/home/tab_main.h"
#include "game/pieces/button_pieces.h"
#include "game/pieces/piece_bar.h"
#include "game/pieces/piece_bars.h"
#include "game/pieces/piece_content.h"
#include "game/pieces/piece_looks.h"
#include "game/pieces/piece_templates.h"
#include "game/pieces/piece_win.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace piecelook;

constexpr int kBoardSorting = 30;  // over the menu, under its blocker and the popups
constexpr float kBarY = 860;       // at the top of the chapter's picture
constexpr Vec2 kBarSize{1250, 170};
constexpr float kSlot = 150;
const engine::Color kUnearned{0.3f, 0.3f, 0.36f, 0.9f};

// Builds a bar in its resting state, empty, at 0% and with the strip closed, and fills in the
// references PieceBar works with.
PieceBar* AddBar(GameObject* chapter, int index) {
    GameObject* root = PlaceUI(chapter, "PieceBar", {0, kBarY}, kBarSize);
    auto* bar = root->AddComponent<PieceBar>();
    bar->id = index;
    AddBlock(root, "Back", {60, 0}, {1100, 110}, kOutline)->color.a = 0.55f;
    bar->pieceFill = AddProgress(root, "PieceFill", {60, 0}, {1000, 80}, kGold);
    bar->txtPercent = AddLightLabel(root, "TxtPercent", "0%", {60, 0}, {400, 90}, 70);

    GameObject* button = PlaceUI(root, "BtnPiece", {-560, 0}, {190, 190});
    auto* icon = button->AddComponent<engine::Image>();
    icon->sprite = "icon_puzzle";
    bar->imgPieces = icon;
    bar->btnPiece = button->AddComponent<engine::Button>();
    BindClick(bar->btnPiece, bar, &PieceBar::ClickBar);

    // The strip of the chapter's piece slots, closed.
    bar->bgFill = AddBlock(root, "BgFill", {60, -190}, {1100, 190}, kPanel);
    bar->bgFill->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->bgFill->fillAmount = 0;
    const auto& sheets = CurrentPieceContent().sheets;
    // A chapter without a sheet gets six slots, the set size that kPieceStep assumes, all with the
    // puzzle icon.
    const int count = index < int(sheets.size()) ? int(sheets[index].size()) : 6;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x 60, the middle of the strip, with 180 px from slot to slot: six
        // slots run from 60 - 2.5 x 180 = -390 to 510.
        GameObject* slot =
            PlaceUI(root, "Slot" + std::to_string(i),
                    {60 + (i - (count - 1) / 2.0f) * (kSlot + 30), -190}, {kSlot, kSlot});
        auto* frame = slot->AddComponent<engine::Image>();
        frame->sprite = "panel";
        frame->raycastTarget = false;
        // The slot starts invisible; the group's alpha covers frame and picture together, so one
        // value fades both.
        slot->AddComponent<engine::CanvasGroup>()->alpha = 0;
        auto* picture = PlaceUI(slot, "Picture", {0, 0}, {kSlot - 20, kSlot - 20})
                            ->AddComponent<engine::Image>();
        picture->sprite = index < int(sheets.size()) ? sheets[index][i].sprite : "icon_puzzle";
        picture->preserveAspect = true;
        picture->color = kUnearned;
        picture->raycastTarget = false;
        // The list holds the frames, and the picture is reached as a frame's first child, so
        // nothing may be added to a slot ahead of it.
        bar->listPieces.push_back(frame);
    }
    return bar;
}

// The behaviour sits on an object of its own, which the map never hides: its sequences outlive
// the button's hiding during the map's effects.
void AddButtonEffects(GameObject* canvas, GameObject* button) {
    GameObject* host = engine::CreateUIObject("ButtonPieces", canvas);
    engine::RectTransform::Of(host)->sizeDelta = Vec2{0, 0};
    auto* pieces = host->AddComponent<ButtonPieces>();
    GameObject* ring = PlaceUI(button, "Progress", {0, 0}, {160, 160});
    // Puts the ring behind the button's other children, so it shows only around them.
    ring->transform.SetSiblingIndex(0);
    auto* fill = ring->AddComponent<engine::Image>();
    fill->sprite = "button_round_green";
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    pieces->imgProgress = fill;
    GameObject* glow = PlaceUI(button, "Effect", {0, 0}, {260, 260});
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->sprite = "effect_glow";
    glowImage->raycastTarget = false;
    glow->SetActive(false);
    pieces->effect = glow;
    pieces->pieces = AddBurst(button, "Pieces", {0, 0}, "icon_puzzle", 6, 60);
    if (auto* particles = pieces->pieces->GetComponent<engine::ParticleSystem>())
        particles->target = button;
    auto* win = host->AddComponent<PieceWin>();
    // The glow and the burst are shared: ButtonPieces and PieceWin drive the same two objects.
    win->circel = glow;
    win->pieces = pieces->pieces;
}

}  // namespace

// Does nothing without a map. A missing side button or ChapterManager only skips the part that
// needs it.
void AddPieceViews(GameObject* canvas, TabMain* map) {
    if (!map) return;
    engine::BuildScope scope;
    auto* bars = map->gameObject()->AddComponent<PieceBars>();
    // Bars are added in chapter order because PieceBars looks them up by index.
    for (int i = 0; i < int(map->listChapter.size()); ++i)
        bars->bars.push_back(AddBar(map->listChapter[i], i));
    if (GameObject* button = map->gameObject()->Find("SideButtons/ButtonsPieceMode"))
        AddButtonEffects(canvas, button);

    GameObject* boards = GameObject::Create("MiniGameCanvas");
    boards->AddComponent<engine::Canvas>()->sortingOrder = kBoardSorting;
    // The boards are outside the menu's canvas, so theirs needs a raycaster for its buttons to
    // receive touches.
    boards->AddComponent<engine::GraphicRaycaster>();
    GameObject* chapters = map->gameObject()->Find("ChapterManager");
    auto* manager = chapters ? chapters->GetComponent<ChapterManager>() : nullptr;
    for (const BoardContent& board : CurrentPieceContent().boards) {
        GameObject* obj = BuildJigsawBoard(boards, board);
        // Boards arrive in chapter order, which the parser enforces, so an empty miniGame list
        // ends up indexed by chapter.
        if (manager) manager->miniGame.push_back(obj);
    }
}

}  // namespace game
