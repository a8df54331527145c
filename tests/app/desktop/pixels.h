#pragma once
// Reading screenshots back in tests: regions of a PNG checked for the colours they should show.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/vec.h"

namespace desktop_test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The PNG as 32-bit RGBA; null when unreadable.
inline Picture LoadPicture(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    Picture converted(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    return converted;
}

// With DESKTOP_TEST_SHOTS set to a folder, a copy of each screenshot goes there, to be looked at.
inline void KeepForLooking(const std::string& path, const std::string& name) {
    const char* folder = std::getenv("DESKTOP_TEST_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy_file(path, std::filesystem::path(folder) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

inline engine::Color PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint8* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline bool Near(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The share of pixels in a rectangle given as fractions of the picture (x0, y0 top-left to
// x1, y1) that are within `tolerance` of `color`.
inline float ShareNear(const SDL_Surface* s, float x0, float y0, float x1, float y1,
                       engine::Color color, float tolerance = 0.08f) {
    int ax = int(x0 * float(s->w)), bx = int(x1 * float(s->w));
    int ay = int(y0 * float(s->h)), by = int(y1 * float(s->h));
    int hits = 0, all = 0;
    for (int y = ay; y < by; ++y) {
        for (int x = ax; x < bx; ++x) {
            ++all;
            hits += Near(PixelAt(s, x, y), color, tolerance);
        }
    }
    return all > 0 ? float(hits) / float(all) : 0;
}

}  // namespace desktop_test
