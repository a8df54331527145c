#pragma once
// SVG sprites rasterised by SDL_image at the size they are drawn, once per size. Sizes are
// rounded up to steps of about 9%, so a scale tween reuses a handful of rasters instead of making
// one a frame, and a sprite is never drawn magnified by more than a step.
#include <SDL.h>

#include <map>
#include <string>
#include <utility>

#include "app/desktop/art_manifest.h"

namespace app::desktop {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, const ArtManifest& manifest, std::string artDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at `pixelsPerUnit` drawable pixels per SVG unit (at least that
    // many). Null texture for an unknown sprite or a file that cannot be read (logged once).
    SpriteTexture Get(const std::string& sprite, float pixelsPerUnit);

    int rasterCount() const { return rasters_; }
    static float StepFor(float pixelsPerUnit);

  private:
    const std::string* Source(const std::string& sprite, const SpriteInfo& info);

    SDL_Renderer* renderer_;
    const ArtManifest& manifest_;
    std::string artDir_;
    std::map<std::string, std::string> sources_;  // SVG text by sprite, read once
    std::map<std::pair<std::string, int>, SpriteTexture> textures_;
    std::map<std::string, bool> failed_;
    int rasters_ = 0;
};

}  // namespace app::desktop
