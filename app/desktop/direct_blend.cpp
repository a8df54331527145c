#include "app/desktop/direct_blend.h"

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
    // Opacity out of 256, so that a channel's two shares add up to a shift.
    const Uint32 over = Uint32(color.a) + (Uint32(color.a) >> 7);
    const Uint32 keep = 256 - over;
    // The colour in the surface's layout, opaque: its alpha channel (if any) blends to
    // a + dst·(1 − a) as SDL's does. Each pixel is taken as two lanes of two channels, bytes
    // 0 and 2, then 1 and 3; a lane never exceeds 255·256, so no channel carries into the next.
    const Uint32 pixel = SDL_MapRGBA(s->format, color.r, color.g, color.b, 255);
    const Uint32 evens = (pixel & 0x00FF00FFu) * over;
    const Uint32 odds = ((pixel >> 8) & 0x00FF00FFu) * over;
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 d = row[x];
            const Uint32 e = (((d & 0x00FF00FFu) * keep + evens) >> 8) & 0x00FF00FFu;
            const Uint32 o = (((d >> 8) & 0x00FF00FFu) * keep + odds) & 0xFF00FF00u;
            row[x] = e | o;
        }
    }
}

}  // namespace app::desktop
