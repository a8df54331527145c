#pragma once
// Textured copies blended straight into the pixels of the surface SDL's software renderer draws
// on. SDL blends a copy with per-pixel alpha a pixel at a time, and a tinted, faded or scaled one
// through a generic loop (and, scaled, a scratch surface); these loops copy opaque runs whole,
// skip see-through ones and blend the rest in a form the compiler vectorises. Scaled copies take
// the same samples SDL's linear scaling takes.
#include <SDL.h>

namespace app::desktop {

// A texture's pixels in memory, 0xAARRGGBB words `pitch` bytes a row.
struct TexturePixels {
    const Uint8* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

// A texture of `surface`'s picture (any layout), blended as pictures are. On SDL's software
// renderer it is a streaming texture in the renderer's own layout, whose pixels ReadPixels
// reaches in place, with no second copy kept; elsewhere a plain one.
SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface);
// Copies an ARGB8888 `surface` of the texture's size into every row of a streaming ARGB8888
// `texture` and makes it blend; false (nothing written) when the texture cannot be locked.
bool FillReadableTexture(SDL_Texture* texture, SDL_Surface* surface);

// Whether `renderer` is SDL's software renderer, whose readable textures ReadPixels reaches.
bool SoftwareRenderer(SDL_Renderer* renderer);

// Where `texture`'s pixels lie, for a texture made by CreateReadableTexture on the software
// renderer (`softwareRenderer`: the caller knows it is); false for any other.
bool ReadPixels(SDL_Texture* texture, bool softwareRenderer, TexturePixels* out);

// Whether `surface` can take BlendCopy: CanBlendDirect's surfaces whose channels lie where an
// ARGB8888 texture's do (the offscreen target, an X window's RGB888).
bool CanCopyDirect(const SDL_Surface* surface);

// Blends `src` of `texture` (inside its pixels), stretched over `dst`, onto the part of `dst`
// inside `clip` and the surface, tinted by `mod` (colour mod and alpha mod), as SDL's
// BLENDMODE_BLEND copy does, to the bit (SDL 2's loops and rounding). A copy whose size differs is
// sampled as SDL's linear scaling samples the whole of `dst` (SDL does so where `dst` runs past
// the surface's edges; inside them, cut by a clip, it samples the part anew: see
// SamplesAsSdlDoes).
void BlendCopy(SDL_Surface* surface, const SDL_Rect& clip, const TexturePixels& texture,
               const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod);

// Whether SDL's software renderer draws a copy of `src` over `dst` with the samples BlendCopy
// takes, under `clip`: unscaled always; scaled when `dst` lies inside `clip` or runs past an edge
// of a surface `surfaceW` × `surfaceH`.
bool SamplesAsSdlDoes(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip, int surfaceW,
                      int surfaceH);

}  // namespace app::desktop
