/*
 * Carries process-wide notifications: each event is a static handler list paired with one static
 * function that forwards its arguments to Invoke. Handlers run synchronously, in the order they
 * were added, on a copy of the list taken when the raise began, so one removed midway is still
 * called in that raise. With no subscribers a raise does nothing, and no value is kept for those
 * who join later.
 */
#pragma once
#include "game/core/hub_event.h"
#include "game/core/player_type.h"

namespace game {

// The game's global events. Subscribers add a handler in OnEnable and remove the same one in
// OnDisable; the place where the thing happens raises it through the matching Call operation.
class DelegateManager {
  public:
    using InvokeBoolState = void(bool state);
    using InvokeIntState = void(int id);
    using StateBuyPlayer = void(PlayerType player, int id);
    using GameState = void(bool state);
    using StateMusic = void(bool state);
    using StateFinishGoals = void(bool state);
    using InvokeChapterBuilding = void(int chap, int item, int order);

    // Handlers compare by object and method, so a -= built afresh from the same pair finds its
    // entry. Two += of one pair call it twice, and a single -= then takes off only the later
    // entry.
    static inline HubDelegate<InvokeBoolState> dlgBoolState;
    static inline HubDelegate<InvokeBoolState> dlgCanMove;
    static inline HubDelegate<InvokeBoolState> dlgShowHammer;
    static inline HubDelegate<InvokeIntState> dlgpickPieces;
    static inline HubDelegate<InvokeIntState> dlgBrushItem;
    static inline HubDelegate<InvokeIntState> dlgUpdateGold;
    static inline HubDelegate<InvokeIntState> dlgUpdateGoldNoEffect;
    static inline HubDelegate<InvokeIntState> dlgUnlockChapter;
    static inline HubDelegate<InvokeIntState> dlgBtnXSelectBuilding;
    static inline HubDelegate<InvokeIntState> dlgHammerScale;
    static inline HubDelegate<StateBuyPlayer> dlgBuyPlayer;
    static inline HubDelegate<GameState> dlgGameState;
    // HubEvent has no += or -=, so these three are changed through Add and Remove. Invoke is
    // private to the hub for both kinds, which is why raising goes through the functions below.
    static inline HubEvent<StateMusic> OnStateMusic;
    static inline HubEvent<StateFinishGoals> dlgFinishGoals;
    static inline HubEvent<InvokeChapterBuilding> dlgChapterBuidling;

    static void CallDlgBoolState(bool state) { dlgBoolState.Invoke(state); }
    static void CallCanMove(bool state) { dlgCanMove.Invoke(state); }
    static void CallDlgShowHammer(bool state) { dlgShowHammer.Invoke(state); }
    static void CallDlgPickPieces(int id) { dlgpickPieces.Invoke(id); }
    static void CallDlgBrushItem(int id) { dlgBrushItem.Invoke(id); }
    static void CallDlgUpdateGold(int id) { dlgUpdateGold.Invoke(id); }
    static void CallDlgUpdateGoldNoEffect(int id) { dlgUpdateGoldNoEffect.Invoke(id); }
    static void CallDlgUnlockChapter(int id) { dlgUnlockChapter.Invoke(id); }
    static void CallDlgBtnXSelectBuilding(int id) { dlgBtnXSelectBuilding.Invoke(id); }
    static void CallDlgHammerScale(int id) { dlgHammerScale.Invoke(id); }
    static void CallBuyPlayer(PlayerType player, int id) { dlgBuyPlayer.Invoke(player, id); }
    static void CallGameState(bool state) { dlgGameState.Invoke(state); }
    // True means muted, not playing: Music hands the value straight to SetMute.
    static void OnStateMusicInvoke(bool state) { OnStateMusic.Invoke(state); }
    static void CallDlgFinishGoals(bool state) { dlgFinishGoals.Invoke(state); }
    static void CallChapterBuilding(int chap, int item, int order) {
        dlgChapterBuidling.Invoke(chap, item, order);
    }

    // Empties every list, for the test harness.
    static void Clear();
};

}  // namespace game
