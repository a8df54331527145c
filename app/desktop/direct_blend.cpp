#include "app/desktop/direct_blend.h"

#include <cstddef>

namespace app::desktop {

namespace {

bool ByteChannel(Uint32 mask) {
    return mask == 0 || mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u ||
           mask == 0xFF000000u;
}

}  // namespace

bool CanBlendDirect(const SDL_Surface* s) {
    if (!s || !s->pixels || !s->format || SDL_MUSTLOCK(s)) return false;
    const SDL_PixelFormat& f = *s->format;
    return f.BytesPerPixel == 4 && f.Rmask && f.Gmask && f.Bmask && ByteChannel(f.Rmask) &&
           ByteChannel(f.Gmask) && ByteChannel(f.Bmask) && ByteChannel(f.Amask);
}

void BlendFill(SDL_Surface* s, const SDL_Rect& rect, SDL_Color color) {
    const SDL_Rect all{0, 0, s->w, s->h};
    SDL_Rect area;
    if (color.a == 0 || !SDL_IntersectRect(&rect, &all, &area)) return;
    // Opacity out of 256, so that a channel's two shares add up to a shift; each channel's
    // sum stays below 2^16, so the loop runs on 16-bit lanes, which the compiler vectorises.
    const Uint16 over = Uint16(color.a + (color.a >> 7));
    const Uint16 keep = Uint16(256 - over);
    // The colour in the surface's layout, opaque: its alpha channel (if any) blends to
    // a + dst·(1 − a) as SDL's does.
    const Uint32 pixel = SDL_MapRGBA(s->format, color.r, color.g, color.b, 255);
    Uint16 add[4];
    for (int i = 0; i < 4; ++i) {
        Uint8 byte;
        SDL_memcpy(&byte, reinterpret_cast<const Uint8*>(&pixel) + i, 1);
        add[i] = Uint16(byte * over);
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + area.x * 4;
        const int n = area.w * 4;
        for (int i = 0; i < n; i += 4) {
            p[i] = Uint8(Uint16(p[i] * keep + add[0]) >> 8);
            p[i + 1] = Uint8(Uint16(p[i + 1] * keep + add[1]) >> 8);
            p[i + 2] = Uint8(Uint16(p[i + 2] * keep + add[2]) >> 8);
            p[i + 3] = Uint8(Uint16(p[i + 3] * keep + add[3]) >> 8);
        }
    }
}

}  // namespace app::desktop
