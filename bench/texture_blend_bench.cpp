// The two busiest frames of the window at the phone's full 1080 × 1920, drawn by SDL's software
// renderer into a surface (no display needed), with copies blended by SDL and by our own loops
// straight into the target's pixels:
// - the cloud transition: ten big clouds (opaque middles, soft edges, see-through around) moving
//   in over a faded scene, the whole frame drawn again each time;
// - the victory popup coming in: a nine-sliced panel and its pictures scaled in and fading.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/desktop/draw_context.h"
#include "app/desktop/texture_blend.h"

namespace {

using app::desktop::DrawContext;
using app::desktop::Quad;

constexpr int kWidth = 1080, kHeight = 1920;

Quad Box(float x0, float y0, float x1, float y1) {
    return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

// A soft-edged blob `w` × `h`: opaque inside an ellipse, fading over `edge` pixels.
SDL_Surface* Blob(int w, int h, float edge) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            float dx = (float(x) - float(w) / 2) / (float(w) / 2);
            float dy = (float(y) - float(h) / 2) / (float(h) / 2);
            float inside = (1 - std::sqrt(dx * dx + dy * dy)) * float(std::min(w, h)) / 2 / edge;
            auto a = Uint8(std::clamp(inside, 0.0f, 1.0f) * 255);
            row[x] = SDL_MapRGBA(s->format, 240, 246, Uint8(200 + y % 50), a);
        }
    }
    return s;
}

struct Scene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* cloud = nullptr;
    SDL_Texture* panel = nullptr;
    SDL_Texture* star = nullptr;
    explicit Scene(bool direct) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<DrawContext>(renderer);
        if (direct) draw->list().SetDirectTarget(surface);
        auto make = [this](SDL_Surface* s) {
            SDL_Texture* t = app::desktop::CreateReadableTexture(renderer, s);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the game's window has them
            SDL_FreeSurface(s);
            return t;
        };
        cloud = make(Blob(860, 560, 40));
        panel = make(Blob(220, 220, 30));
        star = make(Blob(180, 180, 20));
    }
    ~Scene() {
        draw.reset();
        SDL_DestroyTexture(cloud);
        SDL_DestroyTexture(panel);
        SDL_DestroyTexture(star);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::unique_ptr<DrawContext> draw;
};

void Clouds(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    DrawContext& draw = *scene.draw;
    int frame = 0;
    for (auto _ : state) {
        draw.Begin(kWidth, kHeight);
        draw.Fill(Box(0, 0, kWidth, kHeight), {0.3f, 0.4f, 0.5f, 1});
        draw.Fill(Box(0, 0, kWidth, kHeight), {0.75f, 0.9f, 1, 0.6f});
        const float in = float(frame++ % 40) * 10;
        for (int i = 0; i < 10; ++i) {
            float x = i % 2 ? 800 - in : -580 + in, y = float(i / 2) * 400 - 120;
            draw.Texture(scene.cloud, nullptr, Box(x, y, x + 860, y + 560), {1, 1, 1, 1}, true);
        }
        draw.Finish(true);
        SDL_RenderFlush(scene.renderer);
    }
}
BENCHMARK(Clouds)->Arg(0)->Arg(1)->ArgName("direct")->Unit(benchmark::kMillisecond);

void PopupScaling(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    DrawContext& draw = *scene.draw;
    int frame = 0;
    for (auto _ : state) {
        const float t = 0.6f + 0.4f * float(frame++ % 20) / 20;
        const engine::Color tint{1, 1, 1, t * 0.8f};
        draw.Begin(kWidth, kHeight);
        draw.Fill(Box(0, 0, kWidth, kHeight), {0.3f, 0.4f, 0.5f, 1});
        draw.Fill(Box(0, 0, kWidth, kHeight), {0.18f, 0.16f, 0.23f, 0.6f * t});
        // Nine slices of the panel, its edges stretched, at this frame's scale.
        const float w = 880 * t, h = 1150 * t, x0 = 540 - w / 2, y0 = 960 - h / 2, c = 61 * t;
        const float xs[] = {x0, x0 + c, x0 + w - c, x0 + w},
                    ys[] = {y0, y0 + c, y0 + h - c, y0 + h};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const SDL_Rect src{i == 0   ? 0
                                   : i == 1 ? 55
                                            : 165,
                                   j == 0   ? 0
                                   : j == 1 ? 55
                                            : 165,
                                   i == 1 ? 110 : 55, j == 1 ? 110 : 55};
                draw.Texture(scene.panel, &src, Box(xs[i], ys[j], xs[i + 1], ys[j + 1]), tint);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const float s = 190 * t, x = 540 + float(i - 1) * 230 * t - s / 2, y = 700 * t;
            draw.Texture(scene.star, nullptr, Box(x, y, x + s, y + s), tint);
        }
        draw.Finish(true);
        SDL_RenderFlush(scene.renderer);
    }
}
BENCHMARK(PopupScaling)->Arg(0)->Arg(1)->ArgName("direct")->Unit(benchmark::kMillisecond);

}  // namespace
