#include "app/desktop/static_layer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace app::desktop {

bool SettleTracker::Note(std::uint64_t id, const SpriteLook& look, int frame) {
    auto [it, fresh] = seen_.try_emplace(id, Seen{look, frame, frame});
    Seen& s = it->second;
    // Noted again in the same frame (the frame drawn a second time): as it was.
    if (!fresh && s.last == frame) return frame - s.since + 1 >= kSettleFrames;
    // A sprite missing from a frame starts over: it may have been somewhere else meanwhile.
    if (!fresh && (s.last != frame - 1 || !(s.look == look))) {
        s.look = look;
        s.since = frame;
    }
    s.last = frame;
    return frame - s.since + 1 >= kSettleFrames;
}

void SettleTracker::Forget(int frame) {
    std::erase_if(seen_, [frame](const auto& s) { return s.second.last != frame; });
}

StaticLayer::~StaticLayer() {
    ForgetTexture(texture_);
}

StaticLayer::State StaticLayer::Prepare(const LayerKey& key) {
    composedLast_ = false;
    const int w = key.box.drawableWidth, h = key.box.drawableHeight;
    if (unsupported_ || w <= 0 || h <= 0) return State::Unavailable;
    if (w == failedWidth_ && h == failedHeight_) return State::Unavailable;
    if (texture_ && (width_ != w || height_ != h)) {
        ForgetTexture(texture_);
        texture_ = nullptr;
        key_.reset();
    }
    if (!texture_) {
        if (!SDL_RenderTargetSupported(renderer_)) {
            unsupported_ = true;
            return State::Unavailable;
        }
        // In the target's own format, showing it is a plain copy of memory.
        texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_)
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_) {
            // Too large for the renderer, most likely; another size may still get one.
            engine::Log("DESKTOP: no static layer at " + std::to_string(w) + "x" +
                        std::to_string(h) + ", drawing it all each frame: " + SDL_GetError());
            failedWidth_ = w;
            failedHeight_ = h;
            return State::Unavailable;
        }
        width_ = w;
        height_ = h;
        // Shown pixel for pixel and opaque: copied, never blended or filtered.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    if (key_ && *key_ == key) return State::Current;
    // Sprites that joined the top of those it shows are drawn over it; anything else is
    // composed afresh.
    const bool extend = key_ && key_->box == key.box && key_->sky == key.sky &&
                        key_->sprites.size() < key.sprites.size() &&
                        std::equal(key_->sprites.begin(), key_->sprites.end(), key.sprites.begin());
    extendFrom_ = extend ? key_->sprites.size() : 0;
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        engine::Log(std::string("DESKTOP: no static layer: ") + SDL_GetError());
        unsupported_ = true;
        return State::Unavailable;
    }
    key_ = key;
    ++composes_;
    composedLast_ = true;
    return extend ? State::Extend : State::Compose;
}

void StaticLayer::EndCompose() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

}  // namespace app::desktop
