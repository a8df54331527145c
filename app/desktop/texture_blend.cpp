#include "app/desktop/texture_blend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/desktop/direct_blend.h"

namespace app::desktop {

namespace {

constexpr Uint32 kAlpha = 0xFF000000u;

// What a copy is tinted by, and whether at all: SDL blends an untinted, unfaded copy by one
// formula and any other by another, and each is followed here to the bit.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool color = false;  // any colour but white
    bool plain = true;   // neither tinted nor faded
};

Tint TintOf(SDL_Color mod) {
    Tint t{mod.r, mod.g, mod.b, mod.a};
    t.color = mod.r != 255 || mod.g != 255 || mod.b != 255;
    t.plain = !t.color && mod.a == 255;
    return t;
}

// x / 255 rounded down, for x up to 255 · 255, in 16 bits.
inline Uint16 Div255(Uint16 x) {
    return Uint16((x + 1 + (x >> 8)) >> 8);
}

// Eight pixels at a time, a byte per channel, on 16-bit lanes the compiler vectorises.
constexpr int kGroup = 8;
constexpr int kBytes = kGroup * 4;

// The tint for each byte of a pixel in memory (blue, green, red, alpha on a little-endian
// machine); the alpha byte keeps its whole.
void ChannelTints(const Tint& t, Uint16 out[4]) {
    const Uint32 probe = 0x03020100u;  // which channel each byte holds
    Uint8 order[4];
    std::memcpy(order, &probe, 4);
    const Uint16 byChannel[4] = {t.b, t.g, t.r, 255};
    for (int i = 0; i < 4; ++i) out[i] = byChannel[order[i]];
}

#if defined(__SSE2__)
// x / 255 rounded down on each 16-bit lane, for x up to 255 · 255.
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' channels (16-bit lanes) blended over two target pixels'.
inline __m128i BlendPair(__m128i src, __m128i dst, const Tint& t, __m128i tints, __m128i modA) {
    // Each pixel's alpha on its four lanes; then the source's alpha lane taken as opaque.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    src = _mm_or_si128(_mm_andnot_si128(alphaLanes, src), _mm_and_si128(alphaLanes, full));
    const __m128i keep = _mm_sub_epi16(full, t.plain ? a : Div255(_mm_mullo_epi16(a, modA)));
    if (t.plain) {
        // SDL's own loop for this case: each share rounded down on its own, the ends exact.
        const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, a), 8),
                                            _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
        const __m128i opaque = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(keep, full);
        const __m128i out =
            _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, mixed));
        return _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
    }
    // SDL's generic loop: tinted, faded, multiplied by its opacity, then over the target, each
    // step rounded down.
    a = _mm_sub_epi16(full, keep);
    if (t.color) src = Div255(_mm_mullo_epi16(src, tints));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(src, a)), Div255(_mm_mullo_epi16(keep, dst)));
}

// A group of source pixels over as many target pixels. The source's alpha byte is taken as
// opaque and blended like a colour, which gives the target's alpha channel a + d·(1 − a), as
// SDL gives it.
void BlendGroup(Uint32* d, const Uint32* s, const Tint& t, const Uint16 tints[4]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint =
        _mm_set_epi16(short(tints[3]), short(tints[2]), short(tints[1]), short(tints[0]),
                      short(tints[3]), short(tints[2]), short(tints[1]), short(tints[0]));
    const __m128i modA = _mm_set1_epi16(t.a);
    for (int k = 0; k < kGroup; k += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i low =
            BlendPair(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), t, tint, modA);
        const __m128i high =
            BlendPair(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), t, tint, modA);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(low, high));
    }
}
#else
// A group of source pixels over as many target pixels. The source's alpha byte is taken as
// opaque and blended like a colour, which gives the target's alpha channel a + d·(1 − a), as
// SDL gives it.
void BlendGroup(Uint32* d, const Uint32* s, const Tint& t, const Uint16 tints[4]) {
    Uint32 opaque[kGroup];
    Uint8 src[kBytes], dst[kBytes];
    Uint16 alpha[kBytes];
    for (int k = 0; k < kGroup; ++k) {
        Uint16 a = Uint16(s[k] >> 24);
        if (!t.plain) a = Div255(Uint16(a * t.a));
        alpha[4 * k] = alpha[4 * k + 1] = alpha[4 * k + 2] = alpha[4 * k + 3] = a;
        opaque[k] = s[k] | kAlpha;
    }
    std::memcpy(src, opaque, sizeof src);
    std::memcpy(dst, d, sizeof dst);
    if (t.plain) {
        // SDL's own loop for this case: each share rounded down on its own, the ends exact.
        for (int j = 0; j < kBytes; ++j) {
            const Uint16 a = alpha[j];
            const Uint8 mixed = Uint8(((src[j] * a) >> 8) + ((dst[j] * Uint16(255 - a)) >> 8));
            dst[j] = a == 255 ? src[j] : a == 0 ? dst[j] : mixed;
        }
    } else {
        // SDL's generic loop: tinted, faded, multiplied by its opacity, then over the target,
        // each step rounded down.
        for (int j = 0; j < kBytes; ++j) {
            const Uint16 a = alpha[j];
            const Uint16 tinted = t.color ? Div255(Uint16(src[j] * tints[j & 3])) : src[j];
            dst[j] = Uint8(Div255(Uint16(tinted * a)) + Div255(Uint16((255 - a) * dst[j])));
        }
    }
    std::memcpy(d, dst, sizeof dst);
}

#endif

// `n` source pixels over `n` target pixels, a group at a time: a group wholly see-through is
// skipped, one wholly opaque (untinted, unfaded) copied, the rest blended.
void BlendRow(Uint32* d, const Uint32* s, int n, const Tint& t) {
    Uint16 tints[4];
    ChannelTints(t, tints);
    auto alphas = [s](int i, int m, Uint32* all) {
        Uint32 every = kAlpha, any = 0;
        for (int k = 0; k < m; ++k) {
            every &= s[i + k];
            any |= s[i + k];
        }
        *all = every & kAlpha;
        return any & kAlpha;
    };
    for (int i = 0; i < n; i += kGroup) {
        const int m = std::min(kGroup, n - i);
        Uint32 all = 0;
        if (alphas(i, m, &all) == 0) continue;
        if (t.plain && all == kAlpha) {
            // The whole opaque run in one copy.
            int end = i + m;
            while (end + kGroup <= n && (alphas(end, kGroup, &all), all == kAlpha)) end += kGroup;
            std::memcpy(d + i, s + i, std::size_t(end - i) * sizeof(Uint32));
            i = end - kGroup;
            continue;
        }
        if (m == kGroup) {
            BlendGroup(d + i, s + i, t, tints);
            continue;
        }
        // The row's last few, padded with see-through pixels.
        Uint32 from[kGroup] = {}, to[kGroup] = {};
        std::memcpy(from, s + i, std::size_t(m) * sizeof(Uint32));
        std::memcpy(to, d + i, std::size_t(m) * sizeof(Uint32));
        BlendGroup(to, from, t, tints);
        std::memcpy(d + i, to, std::size_t(m) * sizeof(Uint32));
    }
}

// SDL's linear scaling of `from` pixels to `to`: for each target pixel the two source pixels
// it lies between and how far towards the second (out of 128), in 16.16 fixed point with the
// first pixel's centre at half a step, and the pixels before the first centre or past the last
// one's taking that pixel alone.
struct Sample {
    int first, second, frac;
};

void Samples(int from, int to, std::vector<Sample>& out) {
    out.resize(std::size_t(to));
    const int step = int((Sint64(from) << 16) / to);
    const Sint64 start = ((Sint64(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    Sint64 pos = start;
    for (int i = 0; i < to; ++i, pos += step) {
        if (pos < 0) {
            out[std::size_t(i)] = {0, 0, 0};
        } else if (int(pos >> 16) > from - 2) {
            out[std::size_t(i)] = {from - 1, from - 1, 0};
        } else {
            const int at = int(pos >> 16);
            out[std::size_t(i)] = {at, at + 1, int((pos >> 9) & 127)};
        }
    }
}

// SDL's vectorised linear scaling weighs four pixels down the column, then across, the sums kept
// whole until one shift at the end (out of 128 · 128). Here a pixel's four channels are spread
// over the 16-bit lanes of one 64-bit word for the column's sum, and over the 32-bit lanes of two
// for the sum across, which needs 23 bits.
constexpr Uint64 kPairLanes = 0x0000FFFF0000FFFFull;

inline Uint64 Spread(Uint32 p) {
    Uint64 x = p;
    x = (x | (x << 16)) & kPairLanes;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}

// The pixels `w` (out of 128) of the way from `top` to `bottom`, unrounded.
inline Uint64 Down(Uint32 top, Uint32 bottom, Uint32 w) {
    return Spread(top) * (128 - w) + Spread(bottom) * w;
}

// `n` pixels `w` (out of 128) of the way from row `top` to row `bottom`, unrounded.
void DownRow(Uint64* out, const Uint32* top, const Uint32* bottom, std::size_t n, Uint32 w) {
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wb = _mm_set1_epi16(short(w)), wt = _mm_set1_epi16(short(128 - w));
    for (; x + 2 <= n; x += 2) {
        const __m128i t =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), zero);
        const __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb)));
    }
#endif
    for (; x < n; ++x) out[x] = Down(top[x], bottom[x], w);
}

// `w` (out of 128) of the way from column sum `a` to `b`, rounded down.
#if defined(__SSE2__)
inline Uint32 Across(Uint64 a, Uint64 b, Uint32 w) {
    const __m128i pairs =
        _mm_unpacklo_epi16(_mm_cvtsi64_si128(Sint64(a)), _mm_cvtsi64_si128(Sint64(b)));
    const __m128i sums = _mm_madd_epi16(pairs, _mm_set1_epi32(int(w << 16 | (128 - w))));
    const __m128i lanes = _mm_packs_epi32(_mm_srli_epi32(sums, 14), _mm_setzero_si128());
    return Uint32(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}
#else
inline Uint32 Across(Uint64 a, Uint64 b, Uint32 w) {
    const Uint32 v = 128 - w;
    const Uint64 blueRed = (((a & kPairLanes) * v + (b & kPairLanes) * w) >> 14) & 0xFF000000FFull;
    const Uint64 greenAlpha =
        ((((a >> 16) & kPairLanes) * v + ((b >> 16) & kPairLanes) * w) >> 14) & 0xFF000000FFull;
    return Uint32(blueRed | blueRed >> 16 | greenAlpha << 8 | greenAlpha >> 8);
}
#endif

const Uint32* Row(const TexturePixels& t, int y) {
    return reinterpret_cast<const Uint32*>(t.pixels + std::ptrdiff_t(y) * t.pitch);
}

}  // namespace

bool SoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") == 0;
}

bool FillReadableTexture(SDL_Texture* texture, SDL_Surface* surface) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch,
                    static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                    std::size_t(surface->w) * 4);
    if (locked) SDL_UnlockSurface(surface);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!SoftwareRenderer(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? nullptr
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* from = argb ? argb : surface;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, from->w, from->h);
    if (texture && !FillReadableTexture(texture, from)) {
        SDL_DestroyTexture(texture);
        texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (argb) SDL_FreeSurface(argb);
    return texture;
}

bool ReadPixels(SDL_Texture* texture, bool softwareRenderer, TexturePixels* out) {
    Uint32 format = 0;
    int access = 0;
    if (!softwareRenderer || !texture ||
        SDL_QueryTexture(texture, &format, &access, &out->w, &out->h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // The software renderer's streaming texture is a surface in its own layout: locking it
    // hands out that surface's pixels, and unlocking leaves them where they are.
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &out->pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    out->pixels = static_cast<const Uint8*>(pixels);
    return true;
}

bool CanCopyDirect(const SDL_Surface* s) {
    return CanBlendDirect(s) && s->format->Rmask == 0xFF0000u && s->format->Gmask == 0xFF00u &&
           s->format->Bmask == 0xFFu && (s->format->Amask == 0 || s->format->Amask == kAlpha);
}

bool SamplesAsSdlDoes(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip, int surfaceW,
                      int surfaceH) {
    if (src.w == dst.w && src.h == dst.h) return true;
    if (src.w < 2 || src.h < 2) return false;
    const bool pastEdge =
        dst.x < 0 || dst.y < 0 || dst.x + dst.w > surfaceW || dst.y + dst.h > surfaceH;
    const bool inside = dst.x >= clip.x && dst.y >= clip.y && dst.x + dst.w <= clip.x + clip.w &&
                        dst.y + dst.h <= clip.y + clip.h;
    return pastEdge || inside;
}

void BlendCopy(SDL_Surface* surface, const SDL_Rect& clip, const TexturePixels& texture,
               const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect area, inClip;
    if (mod.a == 0 || src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&clip, &all, &inClip) ||
        !SDL_IntersectRect(&dst, &inClip, &area))
        return;
    const Tint tint = TintOf(mod);
    auto target = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         std::ptrdiff_t(y) * surface->pitch) +
               area.x;
    };
    if (src.w == dst.w && src.h == dst.h) {
        for (int y = area.y; y < area.y + area.h; ++y)
            BlendRow(target(y), Row(texture, src.y + y - dst.y) + src.x + area.x - dst.x, area.w,
                     tint);
        return;
    }
    static thread_local std::vector<Sample> across, down;
    static thread_local std::vector<Uint64> column;
    static thread_local std::vector<Uint32> row;
    Samples(src.w, dst.w, across);
    Samples(src.h, dst.h, down);
    // The source columns the shown part samples; each target row weighs them down the column
    // once, then across for each pixel.
    const int left = across[std::size_t(area.x - dst.x)].first;
    const int right = across[std::size_t(area.x - dst.x + area.w - 1)].second;
    column.resize(std::size_t(right - left + 1));
    row.resize(std::size_t(area.w));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Sample& v = down[std::size_t(y - dst.y)];
        const Uint32* r0 = Row(texture, src.y + v.first) + src.x + left;
        const Uint32* r1 = Row(texture, src.y + v.second) + src.x + left;
        const Uint32 w = Uint32(v.frac);
        DownRow(column.data(), r0, r1, column.size(), w);
        for (int x = 0; x < area.w; ++x) {
            const Sample& u = across[std::size_t(area.x - dst.x + x)];
            row[std::size_t(x)] = Across(column[std::size_t(u.first - left)],
                                         column[std::size_t(u.second - left)], Uint32(u.frac));
        }
        BlendRow(target(y), row.data(), area.w, tint);
    }
}

}  // namespace app::desktop
