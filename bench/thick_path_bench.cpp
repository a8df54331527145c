// A finger's path of 5,000 points, as long as a player draws in one stroke, drawn at the phone's
// full 1080 × 1920 by SDL's software renderer into a surface (no display needed): the frame is
// cleared and the path drawn on it, a little longer each frame as while the finger moves, so no
// frame finds it drawn already. Also the path alone over an unchanged background, where only
// the pixels the path covers are drawn again.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/desktop/draw_context.h"

namespace {

using app::desktop::DrawContext;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kPoints = 5000;
// The game's stroke at full size: 0.12 world units at 192 pixels a unit.
constexpr float kStrokePixels = 23;

// Back and forth across the screen in gentle waves, a point every two pixels or so, as the
// pointer samples a stroke.
std::vector<engine::Vec2> Path() {
    std::vector<engine::Vec2> points;
    float x = 100, y = 200, dir = 1;
    for (int i = 0; i < kPoints; ++i) {
        x += 2 * dir;
        if (x > kWidth - 100 || x < 100) {
            dir = -dir;
            y += 60;
        }
        points.push_back({x, y + 20 * std::sin(float(i) * 0.05f)});
    }
    return points;
}

struct Scene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Scene() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Scene() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void DrawPathFrames(benchmark::State& state, bool whole) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    DrawContext draw(scene.renderer);
    std::vector<engine::Vec2> points = Path();
    const engine::Vec2 tip = points.back();
    std::vector<float> widths(points.size(), kStrokePixels);
    std::vector<engine::Color> colors(points.size(), engine::Color::FromHex("#3A7BD5"));
    int frame = 0;
    for (auto _ : state) {
        // The tip moves a little every frame.
        points.back() = {tip.x + float(frame % 7), tip.y + float(frame % 5)};
        ++frame;
        draw.Begin(kWidth, kHeight);
        draw.Clear(engine::Color::FromHex("#BFE8FF"));
        draw.Polyline(points, widths, colors);
        benchmark::DoNotOptimize(draw.Finish(whole).size());
        SDL_RenderFlush(scene.renderer);
    }
    state.counters["points"] = double(points.size());
}

// Every pixel of the frame drawn again: the clear and the whole path.
void BM_ThickPathWholeFrame(benchmark::State& state) {
    DrawPathFrames(state, true);
}
BENCHMARK(BM_ThickPathWholeFrame)->Unit(benchmark::kMillisecond);

// As the window draws it: only the areas that changed since last frame.
void BM_ThickPathChangedFrame(benchmark::State& state) {
    DrawPathFrames(state, false);
}
BENCHMARK(BM_ThickPathChangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
