#include "app/desktop/text_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>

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

// A line is put together from glyphs seen before where it can be, alike to rendering it whole.
SDL_Texture* Render(SDL_Renderer* renderer, GlyphAtlas& atlas, TTF_Font* font,
                    const std::string& text, int wrap, SDL_Color color, int* w, int* h) {
    color.a = 255;
    SDL_Surface* surface = nullptr;
    if (wrap == 0 && text.find('\n') == std::string::npos)
        surface = atlas.Compose(font, text, color);
    if (!surface) surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, Uint32(wrap));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (w) *w = surface->w;
    if (h) *h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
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
    for (auto& [key, e] : entries_) Destroy(e.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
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

TTF_Font* TextCache::Font(bool bold, int pixels, int outline) {
    auto key = std::make_tuple(bold, pixels, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixels);
    if (!font) {
        engine::Log(std::string("TEXT: cannot open font: ") + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;
    return font;
}

TextTexture TextCache::Make(const std::string& text, int pixels, bool bold, int outlinePixels,
                            int wrapPixels, int wrapAlign, SDL_Color fill, SDL_Color edge) {
    TextTexture t;
    if (TTF_Font* font = Font(bold, pixels, 0)) {
        TTF_SetFontWrappedAlign(font, wrapAlign);
        t.fill = Render(renderer_, atlas_, font, text, wrapPixels, fill, &t.width, &t.height);
    }
    if (outlinePixels > 0 && t.fill) {
        if (TTF_Font* font = Font(bold, pixels, outlinePixels)) {
            TTF_SetFontWrappedAlign(font, wrapAlign);
            int wrap = wrapPixels > 0 ? wrapPixels + 2 * outlinePixels : 0;
            t.outline = Render(renderer_, atlas_, font, text, wrap, edge, nullptr, nullptr);
            t.outlinePixels = outlinePixels;
        }
    }
    return t;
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
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // A size that keeps changing (a popup scaling in) borrows the nearest rendering of the same
    // label, scaled, unless that is under two thirds of it; the exact one comes once the size
    // holds.
    auto [seen, fresh] = asked_.try_emplace(key, frame_);
    const bool steady = !fresh && seen->second == frame_ - 1;
    seen->second = frame_;
    if (!steady) {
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
    if (budget_ > 0 && spent_ >= budget_) {
        putOff_ = true;
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    struct Spent {
        double& spent;
        std::chrono::steady_clock::time_point start;
        ~Spent() {
            spent +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    } spent{spent_, start};
    int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
    TTF_Font* font = Font(bold, pixels, 0);
    bool label =
        font && text.find('\n') == std::string::npos && boxHeight < 2 * TTF_FontLineSkip(font);
    int wrap = label ? 0 : boxWidth;
    Entry e;
    e.lastUsed = frame_;
    e.pixels = pixels;
    int size = pixels;
    auto outlineAt = [&](int s) {
        return outlinePixels > 0 ? std::max(1, outlinePixels * s / pixels) : 0;
    };
    if (label) {
        // Measured, not rendered, until a size fits (as many steps down as rendering each would
        // take).
        size = FitLabel(
            [&](int s) {
                int w = 0;
                TTF_Font* f = Font(bold, s, 0);
                return f && TTF_SizeUTF8(f, text.c_str(), &w, nullptr) == 0 ? w : -1;
            },
            int(text.size()), pixels, boxWidth);
        e.texture = Make(text, size, bold, outlineAt(size), wrap, wrapAlign, fill, edge);
    } else {
        e.texture = Make(text, size, bold, outlinePixels, wrap, wrapAlign, fill, edge);
        while (e.texture.fill && e.texture.height > boxHeight && size * 10 > pixels * 5) {
            Destroy(e.texture);
            size = std::max(1, size * 9 / 10);
            e.texture = Make(text, size, bold, outlineAt(size), wrap, wrapAlign, fill, edge);
        }
    }
    return (entries_[key] = e).texture;
}

void TextCache::EndFrame() {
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
