// Opacity and fill tweens on render and UI components.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {
using namespace engine;

// Checks that opacity and fill tweens land on their target and stop when their component is
// destroyed. Each row hides its component type behind three functions: one adds the component, one
// starts the tween, one reads the animated value. Both tests call add and start on the fixture's
// box, then step frames and compare.
struct FadeCase {
    const char* name;
    std::function<Component*(GameObject*)> add;
    std::function<Tween(Component*)> start;  // from 1 to 0.2 in one second
    std::function<float(Component*)> read;
};

template <class T>
FadeCase FadeOf(const char* name) {
    // The casts back to T hold because the component handed to start and read is the one this
    // row's add made.
    return {name, [](GameObject* g) -> Component* { return g->AddComponent<T>(); },
            [](Component* c) { return Tween::Fade(*static_cast<T*>(c), 0.2f, 1); },
            [](Component* c) {
                // The branch not taken is discarded for each T, so a type without alpha or without
                // color still compiles.
                if constexpr (std::is_same_v<T, CanvasGroup>)
                    return static_cast<T*>(c)->alpha;
                else
                    return static_cast<T*>(c)->color.a;
            }};
}

class TweenFade : public TweenFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TweenFade, ReachesTheTargetExactly) {
    const FadeCase& c = GetParam();
    Component* comp = c.add(box);
    int completions = 0;
    c.start(comp).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Half of the one second: 1 + (0.2 - 1) × 0.5 = 0.6, which needs the Linear ease set above.
    RunTo(30);
    EXPECT_NEAR(c.read(comp), 0.6f, kNear);
    RunTo(60);
    EXPECT_EQ(c.read(comp), 0.2f);
    EXPECT_EQ(completions, 1);
}

// The object lives on; writing the freed component would show under AddressSanitizer.
TEST_P(TweenFade, ComponentDestroyedAloneDropsItsTween) {
    const FadeCase& c = GetParam();
    Component* comp = c.add(box);
    int completions = 0;
    Tween tween = c.start(comp).OnComplete([&] { ++completions; });
    RunTo(10);
    Destroy(comp);
    // Runs past frame 60, where the tween would have ended, so a late completion would be counted.
    RunTo(90);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::Kill(box), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Components, TweenFade,
    ::testing::Values(FadeOf<SpriteRenderer>("SpriteRenderer"), FadeOf<Image>("Image"),
                      FadeOf<Text>("Text"), FadeOf<CanvasGroup>("CanvasGroup"),
                      FadeCase{"ImageFillAmount",
                               [](GameObject* g) -> Component* { return g->AddComponent<Image>(); },
                               [](Component* c) {
                                   return Tween::FillAmount(*static_cast<Image*>(c), 0.2f, 1);
                               },
                               [](Component* c) { return static_cast<Image*>(c)->fillAmount; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tween_test
