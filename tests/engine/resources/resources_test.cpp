/*
 * Checks the path from a registered builder to a live object: Resources::Load finds a prefab by
 * path, and Instantiate runs it, places the result and only then lets it wake. Wired records what
 * it saw in Awake, which exposes a tree woken too early. The failure tests compare the whole
 * captured log, so both the wording and the number of messages count.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {
using namespace engine;

std::vector<std::string> g_log;

// Remembers what its fields held when it woke.
class Wired : public Behaviour {
  public:
    GameObject* panel = nullptr;
    // Tells three outcomes apart: "unset" means Awake has not run, "null" that it ran before the
    // panel was wired, and a name that it ran in time.
    std::string panelSeen = "unset";
    Vec3 positionSeen;
    void Awake() override {
        panelSeen = panel ? panel->name : "null";
        positionSeen = transform().position();
    }
};

GameObject* BuildPopup(GameObject* parent) {
    auto* root = GameObject::Create("PopupVictory", parent);
    auto* wired = root->AddComponent<Wired>();
    wired->panel = GameObject::Create("Panel", root);  // wired after AddComponent
    return root;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::Clear();
        g_log.clear();
        SetLogSink([](const std::string& line) { g_log.push_back(line); });
    }
    void TearDown() override {
        SetLogSink(nullptr);
        Resources::Clear();
    }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(ResourcesTest, InstantiateWakesTheTreeOnlyOnceItIsBuilt) {
    Resources::Register("Popups/PopupVictory", BuildPopup);
    ASSERT_TRUE(Resources::Has("Popups/PopupVictory"));
    auto* canvas = GameObject::Create("Canvas");
    // Moves the parent off the origin so that local and world positions differ. The position
    // passed below is a world one: the popup must see {0, 2, 0}, not {1, 2, 0}.
    canvas->transform.localPosition = {1, 0, 0};

    GameObject* popup = Instantiate(Resources::Load("Popups/PopupVictory"), {0, 2, 0}, canvas);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), canvas);
    auto* wired = popup->GetComponent<Wired>();
    EXPECT_EQ(wired->panelSeen, "Panel");
    EXPECT_EQ(wired->positionSeen, (Vec3{0, 2, 0}));
    EXPECT_TRUE(wired->isActiveAndEnabled());

    GameObject* second = Instantiate(Resources::Load("Popups/PopupVictory"));
    EXPECT_NE(second, popup);
    EXPECT_EQ(second->parent(), nullptr);
    // A successful load and instantiate must leave the log empty.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ResourcesTest, AMissingPrefabIsReportedOnceAndBuildsNothing) {
    for (int i = 0; i < 3; ++i) {
        Prefab missing = Resources::Load("Popups/PopupNope");
        EXPECT_FALSE(missing);
        EXPECT_EQ(Instantiate(missing), nullptr);
    }
    // Three rounds give four lines: the missing path is reported on the first load only, while
    // Instantiate complains each time.
    EXPECT_EQ(g_log, (std::vector<std::string>{"RESOURCES: no prefab at 'Popups/PopupNope'",
                                               "RESOURCES: Instantiate of an empty prefab",
                                               "RESOURCES: Instantiate of an empty prefab",
                                               "RESOURCES: Instantiate of an empty prefab"}));
    EXPECT_FALSE(Resources::Has("Popups/PopupNope"));
}

TEST_F(ResourcesTest, APrefabThatBuildsNothingGivesNull) {
    // The return type is spelled out because a bare nullptr would make the lambda return
    // std::nullptr_t instead of a GameObject pointer. The prefab itself is not empty, so the
    // message differs from the one above.
    EXPECT_EQ(Instantiate([](GameObject*) -> GameObject* { return nullptr; }), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"RESOURCES: a prefab built nothing"}));
}

}  // namespace
