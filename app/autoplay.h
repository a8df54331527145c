#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/input/pointer.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

namespace game {
class GameManager;
class MenuManager;
}  // namespace game

namespace sdk::desktop {
class DesktopAds;
class DesktopConsent;
}  // namespace sdk::desktop

namespace app {

// Plays the level in front with its stored solution through the pointer, as a player would:
// each stroke pressed on its first point, moved on one point every frame or two, released on
// its last. Once the strokes are drawn the pointer stays up; whatever the level ended in is
// answered a second after its button has come in: Next on the victory popup, Replay on the lose
// popup, the skip button under the skip tutorial. Once in a run, before a level's first stroke, a
// player with no brush who can pay for one buys the first for sale through the HUD's brush chooser.
// The next level is then played in its turn; a new level controller (the next level, a replay) is
// played again. Past the last level the way home is tapped the same way. In the menu it waits out
// the intro and every effect that blocks the screen, takes a reward popup's plain claim or free
// gold and closes an open popup with its closing button (a button named "ButtonClose", "ButtonOK",
// "ButtonX" or "ButtonLoseIt"), takes the next chapter when one has been opened, follows the menu
// tutorial and builds what the gold pays for, goes back to the home tab when the play button is
// hidden, and presses Play. A piece collection showing a complete set not yet played opens its
// jigsaw, whose pieces are dragged one by one onto their slots; the finished picture's collect
// button is tapped, and the collection that follows is closed once it has counted the picture in.
// Over the desktop services' screens it
// answers the consent form with "Consent" and lets a demo advert run to its end; a stroke the
// form cut short is drawn again from its start. A level's camera introduction is waited out with
// the pointer up.
class Autoplay {
  public:
    // Frames left alone after a level starts and between strokes.
    static constexpr int kSettleFrames = 30;
    static constexpr int kGapFrames = 6;
    // Frames the victory popup is looked at once its Next button is in, before the tap.
    static constexpr int kReadFrames = 60;
    // Frames the consent form is looked at before "Consent" is tapped.
    static constexpr int kConsentReadFrames = 30;

    // The desktop services whose screens it answers or waits for; either may be null.
    void WatchServices(const sdk::desktop::DesktopConsent* consent,
                       const sdk::desktop::DesktopAds* ads);

    // The pointer for the coming frame.
    engine::PointerState Next();

    // Takes the advert offers it meets: the victory popup's x2 before its Next, and once a menu
    // visit the chooser's advert build when the gold is short of the suggested item.
    void TakeAdverts(bool take) { adverts_ = take; }

    // How many levels it has started to play.
    int levelsPlayed() const { return levelsPlayed_; }

  private:
    struct Frame {
        bool held = false;
        engine::Vec2 world{};
    };
    void Plan(const game::GameManager& level);
    // The screen point of the victory popup's Next, once it has come in all the way.
    static std::optional<engine::Vec2> ReadyNextButton();
    // The pointer while a service's screen is up, or nothing when none is.
    std::optional<engine::PointerState> OverServiceScreen();
    // The lose popup's Replay, once it has come in all the way.
    static std::optional<engine::Vec2> ReadyReplayButton();
    // The skip button the skip tutorial points at, once its overlay shows.
    static std::optional<engine::Vec2> ReadyTutSkip();
    // Past the last level: the screen point of the way on (the last level played again).
    static std::optional<engine::Vec2> ReadyWayOn();
    // In the menu: what a player would tap next, and its name for the log.
    std::optional<engine::Vec2> ReadyMenuTap(std::string* what);
    static std::optional<engine::Vec2> PopupCloser(std::string* what);
    // In the building tab: the menu tutorial's lifted control, or the build the gold pays for (or,
    // with adverts taken, the advert build once a visit when it does not); *wait when the menu is
    // between two such taps.
    std::optional<engine::Vec2> ReadyBuildTap(std::string* what, bool* wait);
    bool advertBuildTap_ = false;                            // what ReadyBuildTap offers is one
    engine::ObjectRef<game::MenuManager> advertBuildAsked_;  // the menu visit that asked one
    static std::optional<engine::Vec2> Centre(engine::GameObject* button);
    // A tap once `at` has stayed put for the read frames, logged as "AUTOPLAY: <where>: tapping
    // <what>".
    engine::PointerState TapWhenSteady(std::optional<engine::Vec2> at, const std::string& what,
                                       const char* where, bool* tapped = nullptr);
    // Before a level's first stroke, once in the run: the HUD's brush button, the first brush for
    // sale in the chooser (bought, it is put in use), then the chooser's close; *busy while the
    // chooser is open.
    std::optional<engine::Vec2> ReadyBrushTap(std::string* what, bool* busy);
    bool brushPending_ = true;
    // The jigsaw (autoplay_jigsaw.cpp): a drag of the next piece onto its slot while a board is
    // open and no popup is over it, the collect button once it is finished, and in the piece
    // collection the entry of a complete set still to be played (nothing while the collection
    // counts a finished picture in).
    std::optional<engine::PointerState> OverJigsaw();
    static std::optional<engine::Vec2> ReadyBoardTap(std::string* what, bool* open);
    static std::optional<engine::Vec2> ReadyCollectionTap(std::string* what, bool* wait);
    // The gold report (autoplay_report.cpp): the x2 of a victory popup not yet asked, when
    // adverts are taken; one line once a won level's Next has paid.
    std::optional<engine::Vec2> ReadyX2Button();
    void NoteVictoryNext();
    void ReportWhenPaid();
    bool adverts_ = false;
    engine::ObjectRef<engine::GameObject> x2Asked_;  // the victory popup whose x2 was tapped
    int reportLevel_ = 0;                            // the level whose Next was tapped
    long long creditedAtNext_ = 0;
    std::vector<engine::PointerState> drag_;
    std::size_t dragNext_ = 0;

    engine::ObjectRef<game::GameManager> planned_;
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
    engine::PointerState last_{};
    int levelsPlayed_ = 0;
    int readyFrames_ = 0;
    std::optional<engine::Vec2> target_;  // what the ready frames are counted for
    const sdk::desktop::DesktopConsent* consent_ = nullptr;
    const sdk::desktop::DesktopAds* ads_ = nullptr;
    int consentFrames_ = 0;
    bool interrupted_ = false;
};

}  // namespace app
