/*
 * Spawns the built-in popups through the popup manager and compares the resulting object trees
 * with a table of titles, buttons, labels and sprites. The fixture stores the connectivity
 * preference and creates the player's records before it makes the manager; the tests then spawn
 * popups and run simulated time so that animations can finish. Two further tests send presses and
 * clicks, to check what the shade blocks and when the connection notice closes. The last one boots
 * the whole game instead and looks at the registered templates and the effect player.
 */
#include "game/core/popup_look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/button_sound_click.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "tests/game/core/core_fixture.h"
#include "tests/support/harness.h"

namespace {
using engine::GameObject;
using game::PopupManager;
using game::PopupType;

// The label is looked up as the button's first child and the icon as its second, so a template
// that adds them in another order fails the test.
struct ExpectedButton {
    const char* path;  // under the popup
    const char* label;
    const char* sprite;
    const char* icon;  // second child's sprite; "" for none
};

struct TemplateCase {
    PopupType type;
    const char* title;
    std::vector<ExpectedButton> buttons;
};

class PopupTemplateTest : public coretest::CoreTest,
                          public ::testing::WithParamInterface<TemplateCase> {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Has to be in the store before the manager exists: 1 switches off the connectivity watch,
        // which could otherwise open its own notice among the popups under test.
        store.SetInt(game::PlayerPrefManager::InternetOn, 1);
        // A fresh player's records: the victory popup shows the gold of a win at the frontier.
        engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
        manager = PopupManager::Create();
        Frames(1);
    }
    PopupManager* manager = nullptr;
};

TEST_P(PopupTemplateTest, BuiltInTheSharedLook) {
    const TemplateCase& c = GetParam();
    GameObject* popup = manager->SpawnPopupResult(c.type);
    ASSERT_NE(popup, nullptr);
    Seconds(4);  // the result popups' buttons scale in after a while

    auto* init = popup->GetComponent<game::PopupInit>();
    ASSERT_NE(init, nullptr);
    auto* shade = popup->Find("Shade")->GetComponent<engine::Image>();
    EXPECT_EQ(init->shadown, shade->gameObject());
    EXPECT_EQ(init->root, popup->Find("Panel"));
    EXPECT_TRUE(shade->raycastTarget);
    EXPECT_EQ(shade->color.a, game::popuplook::kShadeAlpha);
    engine::Color dark = engine::Color::FromHex(game::popuplook::kShadeColor);
    EXPECT_EQ(shade->color.r, dark.r);
    EXPECT_EQ(shade->color.b, dark.b);
    EXPECT_EQ(popup->Find("Panel")->GetComponent<engine::Image>()->sprite, "panel");
    EXPECT_EQ(popup->Find("Panel/Ribbon")->GetComponent<engine::Image>()->sprite, "ribbon");
    EXPECT_EQ(popup->Find("Panel/Ribbon/Title")->GetComponent<engine::Text>()->text, c.title);

    for (const ExpectedButton& b : c.buttons) {
        SCOPED_TRACE(b.path);
        GameObject* obj = popup->Find(b.path);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetComponent<engine::Image>()->sprite, b.sprite);
        ASSERT_GE(obj->children().size(), 1u);
        auto* label = obj->children()[0]->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, b.label);
        EXPECT_TRUE(label->bold);
        EXPECT_EQ(label->color, engine::Color::White());
        // An empty string's first character is the terminating zero, so a button without an icon
        // skips this and may have the label as its sole child.
        if (*b.icon) {
            ASSERT_GE(obj->children().size(), 2u);
            EXPECT_EQ(obj->children()[1]->GetComponent<engine::Image>()->sprite, b.icon);
        }
        // The whole button takes the press, its label and icon included.
        auto corners = obj->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre: (100, 200) and (300,
        // 260) give (200, 230).
        engine::Vec2 centre = (corners[0] + corners[2]) / 2;
        EXPECT_EQ(engine::EventSystem::Raycast(centre), obj);
        EXPECT_NE(obj->GetComponent<game::ButtonSoundClick>(), nullptr);
    }
}

// The lambda names each case after its popup type. GoogleTest needs these names to be unique, so a
// second case for the same type would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Templates, PopupTemplateTest,
    ::testing::Values(TemplateCase{PopupType::PopupVictory,
                                   "Level Complete!",
                                   {{"Panel/ButtonsHome/ButtonNext", "Next", "button_green", ""},
                                    {"Panel/ButtonX2Gold", "x2", "button_orange", "icon_video"}}},
                      TemplateCase{
                          PopupType::PopupLose,
                          "Level Failed",
                          {{"Panel/ButtonReplay", "Replay", "button_green", ""},
                           {"Panel/ButtonSkip", "Skip", "button_orange", "button_round_green"}}},
                      TemplateCase{PopupType::PopupInternet,
                                   "No Connection",
                                   {{"Panel/ButtonOK", "OK", "button_green", ""}}},
                      TemplateCase{PopupType::PopupOutOfGold,
                                   "Need More Gold",
                                   {{"Panel/ButtonVideo", "+300", "button_green", "icon_video"}}},
                      TemplateCase{PopupType::PopupOutOfStars,
                                   "More Stars Needed",
                                   {{"Panel/ButtonOK", "OK", "button_green", ""}}}),
    [](const auto& info) { return std::string(game::PopupTypeName(info.param.type)); });

// Inherits the set-up and the manager but runs under TEST_F, with no parameter. The inherited
// SetUp must therefore stay free of GetParam(), which is invalid outside a parameterised test.
class PopupContentTest : public PopupTemplateTest {};

TEST_F(PopupContentTest, TheShadeSwallowsPressesMeantForWhatIsBelow) {
    GameObject* hud = engine::CreateUIObject("Hud");
    hud->AddComponent<engine::Canvas>();
    GameObject* obj = engine::CreateUIObject("ButtonHome", hud);
    obj->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 700});
    obj->AddComponent<engine::Image>();
    int clicks = 0;
    obj->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    // The offset (0, 700) counts from the canvas centre, here (540, 960), so the press lands at
    // (540, 1660).
    engine::Vec2 home{540, 960 + 700};

    // This first press proves that the button can be reached; without it, an unchanged count under
    // the popup would prove nothing.
    Press(home);
    Release();
    ASSERT_EQ(clicks, 1);
    manager->SpawnPopup(PopupType::PopupInternet);
    Seconds(0.5);
    Press(home);
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupContentTest, TheConnectionNoticeClosesOnlyOnceBackOnline) {
    device.SetNetworkReachable(false);
    GameObject* notice = manager->SpawnPopupResult(PopupType::PopupInternet);
    Seconds(0.5);
    auto* ok = notice->Find("Panel/ButtonOK")->GetComponent<engine::Button>();
    // Invoke runs the listeners directly, without a press or a raycast, so the outcome depends on
    // the handler alone. The wait gives a close time to finish, had one begun.
    ok->onClick.Invoke();
    Seconds(0.5);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(manager->statePP, 1);

    device.SetNetworkReachable(true);
    ok->onClick.Invoke();
    // The count falls as soon as the click is handled, while the object stays active until the
    // closing animation ends, hence the wait before the last check.
    EXPECT_EQ(manager->statePP, 0);
    Seconds(0.5);
    EXPECT_FALSE(notice->activeSelf());
}

// The real boot registers this folder's templates and makes the effect player.
TEST(CoreBootTest, BootRegistersTheTemplatesAndTheEffectPlayer) {
    testsupport::Harness harness;
    ASSERT_TRUE(harness.Boot()) << harness.error();
    for (const char* path : {"Popups/PopupVictory", "Popups/PopupLose", "Popups/PopupInternet",
                             "Popups/PopupOutOfGold", "Popups/PopupOutOfStars", "UI/ButtonGold"})
        EXPECT_TRUE(engine::Resources::Has(path)) << path;
    ASSERT_NE(game::AudioManager::Instance, nullptr);
    EXPECT_TRUE(game::AudioManager::Instance->gameObject()->persistent());
    harness.RunFrames(2);
    // Has to reach the headless audio as exactly one one-shot, so a doubled effect fails as well
    // as a silent one.
    game::AudioManager::Instance->Play(game::AudioManager::Instance->Win);
    EXPECT_EQ(harness.audio.Count(engine::HeadlessAudio::Kind::OneShot, "win"), 1);
}

}  // namespace
