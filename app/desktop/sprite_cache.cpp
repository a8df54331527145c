#include "app/desktop/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace app::desktop {

namespace {
// Steps per doubling of size.
constexpr float kStepsPerOctave = 8;
// No raster is made wider or taller than this.
constexpr float kMaxPixels = 4096;

int StepIndex(float pixelsPerUnit) {
    return int(std::ceil(std::log2(std::max(pixelsPerUnit, 1e-3f)) * kStepsPerOctave - 1e-3f));
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const ArtManifest& manifest, std::string artDir)
    : renderer_(renderer), manifest_(manifest), artDir_(std::move(artDir)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

float SpriteCache::StepFor(float pixelsPerUnit) {
    return std::exp2(float(StepIndex(pixelsPerUnit)) / kStepsPerOctave);
}

const std::string* SpriteCache::Source(const std::string& sprite, const SpriteInfo& info) {
    auto it = sources_.find(sprite);
    if (it != sources_.end()) return &it->second;
    std::ifstream file(artDir_ + "/" + info.file, std::ios::binary);
    if (!file) return nullptr;
    std::stringstream text;
    text << file.rdbuf();
    return &(sources_[sprite] = text.str());
}

SpriteTexture SpriteCache::Get(const std::string& sprite, float pixelsPerUnit) {
    const SpriteInfo* info = manifest_.Find(sprite);
    if (!info || failed_.count(sprite)) return {};
    int step = StepIndex(pixelsPerUnit);
    auto key = std::make_pair(sprite, step);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;

    float scale = std::exp2(float(step) / kStepsPerOctave);
    float longest = std::max(info->viewBox.x, info->viewBox.y);
    scale = std::min(scale, kMaxPixels / longest);
    SpriteTexture out;
    const std::string* svg = Source(sprite, *info);
    SDL_Surface* surface = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), int(svg->size()));
        int width = std::max(1, int(std::lround(info->viewBox.x * scale)));
        // Height 0: SDL_image keeps the drawing's aspect from the width.
        surface = IMG_LoadSizedSVG_RW(rw, width, 0);
        SDL_RWclose(rw);
    }
    if (surface) {
        out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        out.width = surface->w;
        out.height = surface->h;
        SDL_FreeSurface(surface);
        if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        ++rasters_;
    }
    if (!out.texture) {
        engine::Log("ART: cannot rasterise " + sprite + " (" + artDir_ + "/" + info->file +
                    "): " + (svg ? SDL_GetError() : "file unreadable"));
        failed_[sprite] = true;
        return {};
    }
    textures_[key] = out;
    return out;
}

}  // namespace app::desktop
