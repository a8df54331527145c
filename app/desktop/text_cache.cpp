#include "app/desktop/text_cache.h"

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"

namespace app::desktop {

namespace {
// Frames a label may go undrawn before its texture is dropped.
constexpr int kKeepFrames = 180;

void Destroy(TextTexture& t) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
    t = {};
}

SDL_Texture* Render(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int wrap,
                    int* w, int* h) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (w) *w = surface->w;
    if (h) *h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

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
                            int wrapPixels, int wrapAlign) {
    TextTexture t;
    if (TTF_Font* font = Font(bold, pixels, 0)) {
        TTF_SetFontWrappedAlign(font, wrapAlign);
        t.fill = Render(renderer_, font, text, wrapPixels, &t.width, &t.height);
    }
    if (outlinePixels > 0 && t.fill) {
        if (TTF_Font* font = Font(bold, pixels, outlinePixels)) {
            TTF_SetFontWrappedAlign(font, wrapAlign);
            int wrap = wrapPixels > 0 ? wrapPixels + 2 * outlinePixels : 0;
            t.outline = Render(renderer_, font, text, wrap, nullptr, nullptr);
            t.outlinePixels = outlinePixels;
        }
    }
    return t;
}

TextTexture TextCache::Get(const std::string& text, int pixels, bool bold, int outlinePixels,
                           int boxWidth, int boxHeight, TextAlign align) {
    if (!open_ || text.empty() || pixels <= 0) return {};
    pixels = std::min(pixels, 1000);
    Key key{text, pixels, bold, outlinePixels, boxWidth, boxHeight, int(align)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
    TTF_Font* font = Font(bold, pixels, 0);
    bool label =
        font && text.find('\n') == std::string::npos && boxHeight < 2 * TTF_FontLineSkip(font);
    int wrap = label ? 0 : boxWidth;
    auto fits = [&](const TextTexture& t) {
        return label ? t.width <= boxWidth : t.height <= boxHeight;
    };
    Entry e;
    e.lastUsed = frame_;
    int size = pixels;
    e.texture = Make(text, size, bold, outlinePixels, wrap, wrapAlign);
    while (e.texture.fill && !fits(e.texture) && size * 10 > pixels * 5) {
        Destroy(e.texture);
        size = std::max(1, size * 9 / 10);
        int outline = outlinePixels > 0 ? std::max(1, outlinePixels * size / pixels) : 0;
        e.texture = Make(text, size, bold, outline, wrap, wrapAlign);
    }
    return (entries_[key] = e).texture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
