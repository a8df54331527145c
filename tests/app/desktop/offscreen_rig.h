#pragma once
// An offscreen software renderer holding the game's art and fonts, for drawing a world in tests.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/desktop/art_manifest.h"
#include "app/desktop/sprite_cache.h"
#include "app/desktop/text_cache.h"

namespace desktop_test {

struct OffscreenRig {
    OffscreenRig() = default;
    OffscreenRig(const OffscreenRig&) = delete;
    OffscreenRig& operator=(const OffscreenRig&) = delete;
    ~OffscreenRig() { Close(); }

    // A `width` × `height` ARGB target with the art of `artDir`; false, with `error` saying why,
    // when anything is missing.
    bool Open(int width, int height, const std::string& artDir, std::string* error) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            *error = std::string("no software target: ") + SDL_GetError();
            return false;
        }
        manifest = app::desktop::LoadArtManifest(artDir + "/manifest.json", error);
        if (!manifest) return false;
        sprites = std::make_unique<app::desktop::SpriteCache>(renderer, *manifest, artDir);
        texts = std::make_unique<app::desktop::TextCache>(renderer);
        return texts->Open(error);
    }

    void Close() {
        texts.reset();
        sprites.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<app::desktop::ArtManifest> manifest;
    std::unique_ptr<app::desktop::SpriteCache> sprites;
    std::unique_ptr<app::desktop::TextCache> texts;
};

}  // namespace desktop_test
