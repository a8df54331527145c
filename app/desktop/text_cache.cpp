#include "app/desktop/text_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>

#include "app/desktop/texture_blend.h"
#include "engine/core/log.h"

namespace app::desktop {

namespace {
// Frames a label may go undrawn before its texture is dropped.
constexpr int kKeepFrames = 180;

// Only what was not drawn for seconds (or never) goes, so no frame on screen names it.
void Destroy(TextTexture& t) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
    t = {};
}

}  // namespace

int FitLabel(const std::function<int(int)>& widthAt, int glyphs, int pixels, int boxWidth) {
    int size = pixels, asked = -1;
    while (size * 10 > pixels * 5) {
        // Widths scale with the size but for each glyph's advance rounding to whole pixels (and
        // hinting nudging it a pixel) at either size: a size whose scaled width is over the box
        // by more than that is passed by unmeasured, which spares opening a font for it.
        const bool surelyWide =
            asked > 0 && size < pixels &&
            std::int64_t(asked) * size / pixels - 2 * glyphs - 8 > std::int64_t(boxWidth);
        if (!surelyWide) {
            const int w = widthAt(size);
            if (size == pixels) asked = w;
            if (w < 0 || w <= boxWidth) break;
        }
        size = std::max(1, size * 9 / 10);
    }
    return size;
}

TextCache::~TextCache() {
    worker_.reset();
    for (auto& [key, e] : entries_) Destroy(e.texture);
}

bool TextCache::Open(std::string* error) {
    for (const char* path : {kFontRegular, kFontBold}) {
        if (!std::ifstream(path)) {
            if (error) *error = std::string("TEXT: font missing: ") + path + " (fonts-dejavu-core)";
            return false;
        }
    }
    open_ = true;
    return true;
}

void TextCache::SetRenderOffFrame(bool on) {
    if (on && !worker_) worker_ = std::make_unique<TextWorker>(atlas_);
    if (!on && worker_) {
        worker_->Wait();
        Collect();
        worker_.reset();
    }
}

void TextCache::WaitForRenderings() {
    if (worker_) worker_->Wait();
}

TextTexture TextCache::Upload(LabelSurfaces& surfaces) {
    auto texture = [this](SDL_Surface* surface) -> SDL_Texture* {
        if (!surface) return nullptr;
        SDL_Texture* t = CreateReadableTexture(renderer_, surface);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    TextTexture t;
    t.fill = texture(surfaces.fill);
    if (t.fill) {
        t.width = surfaces.fill->w;
        t.height = surfaces.fill->h;
        t.outline = texture(surfaces.outline);
        if (surfaces.outline) t.outlinePixels = surfaces.outlinePixels;
    }
    surfaces.Free();
    return t;
}

void TextCache::Collect() {
    if (!worker_) return;
    for (auto& [ticket, surfaces] : worker_->Take()) {
        auto it = tickets_.find(ticket);
        if (it == tickets_.end()) {
            surfaces.Free();
            continue;
        }
        const Key key = it->second;
        tickets_.erase(it);
        pending_.erase(key);
        // A label no longer shown is not kept.
        if (!asked_.contains(key)) {
            surfaces.Free();
            continue;
        }
        Entry e;
        e.lastUsed = frame_;
        e.pixels = std::get<1>(key);
        e.texture = Upload(surfaces);
        entries_[key] = e;
    }
}

TextTexture TextCache::Get(const std::string& text, int pixels, bool bold, int outlinePixels,
                           int boxWidth, int boxHeight, TextAlign align, SDL_Color fill,
                           SDL_Color edge) {
    if (!open_ || text.empty() || pixels <= 0) return {};
    pixels = std::min(pixels, 1000);
    auto rgb = [](SDL_Color c) { return Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; };
    Key key{text,          pixels,    bold,
            outlinePixels, boxWidth,  boxHeight,
            int(align),    rgb(fill), outlinePixels > 0 ? rgb(edge) : 0};
    if (!pending_.empty()) Collect();
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // A size that keeps changing (a popup scaling in) borrows the nearest rendering of the same
    // label, scaled, unless that is under two thirds of it; the exact one comes once the size
    // holds (or, rendered on the worker, is ready).
    auto [seen, fresh] = asked_.try_emplace(key, frame_);
    const bool steady = !fresh && seen->second == frame_ - 1;
    seen->second = frame_;
    const bool pending = pending_.contains(key);
    if (!steady || pending) {
        Entry* near = nullptr;
        for (auto& [k, e] : entries_) {
            if (std::get<0>(k) != text || std::get<2>(k) != bold || std::get<6>(k) != int(align) ||
                std::get<7>(k) != std::get<7>(key) || std::get<8>(k) != std::get<8>(key) ||
                (std::get<3>(k) > 0) != (outlinePixels > 0))
                continue;
            if (!near || std::abs(std::get<1>(k) - pixels) < std::abs(near->pixels - pixels))
                near = &e;
        }
        if (near && near->pixels * 3 >= pixels * 2) {
            near->lastUsed = frame_;
            TextTexture t = near->texture;
            t.zoom = float(pixels) / float(near->pixels);
            return t;
        }
    }
    if (pending) return {};
    LabelAsk ask{text, pixels, bold, outlinePixels, boxWidth, boxHeight, align, fill, edge};
    if (worker_ && !LabelIsQuick(fonts_, atlas_, ask, kQuickGlyphs)) {
        const std::uint64_t ticket = nextTicket_++;
        pending_[key] = ticket;
        tickets_[ticket] = key;
        worker_->Ask(ticket, std::move(ask));
        return {};
    }
    if (budget_ > 0 && spent_ >= budget_) {
        putOff_ = true;
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    LabelSurfaces surfaces = RenderLabel(fonts_, atlas_, ask);
    Entry e;
    e.lastUsed = frame_;
    e.pixels = pixels;
    e.texture = Upload(surfaces);
    spent_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return (entries_[key] = e).texture;
}

void TextCache::EndFrame() {
    // A label not asked this frame (a size passed while a popup scales in) is not rendered
    // unless begun.
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto seen = asked_.find(it->first);
        if ((seen == asked_.end() || seen->second < frame_) && worker_->Cancel(it->second)) {
            tickets_.erase(it->second);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
    spent_ = 0;
    putOffLast_ = putOff_;
    putOff_ = false;
    std::erase_if(asked_, [this](const auto& a) { return a.second < frame_ - 1; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextCache::Settling() const {
    if (putOffLast_) return true;
    for (const auto& [key, frame] : asked_)
        if (frame == frame_ - 1 && !entries_.contains(key)) return true;
    return false;
}

}  // namespace app::desktop
