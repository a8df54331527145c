#pragma once
// Translucent plain colour blended straight into the pixels of the surface SDL's software
// renderer draws on. SDL blends a filled rectangle through a generic loop a pixel at a time;
// this loop works two channels per multiply and the compiler vectorises it, several times
// faster for a popup's full-screen shade.
#include <SDL.h>

namespace app::desktop {

// Whether `surface` has 32-bit pixels in byte-wide channels and needs no locking, which
// BlendFill can write.
bool CanBlendDirect(const SDL_Surface* surface);

// Blends `color` (its alpha the opacity) over the part of `rect` inside `surface`, as SDL's
// BLENDMODE_BLEND fill does (colour and alpha channel alike), to within a level of rounding.
void BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace app::desktop
