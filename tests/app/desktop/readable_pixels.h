#pragma once
// The pixels of a readable texture on the software renderer, row after row, for comparing two
// textures' pictures in tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/texture_blend.h"

namespace desktop_test {

inline std::vector<Uint32> ReadableTexturePixels(SDL_Texture* texture) {
    app::desktop::TexturePixels in;
    EXPECT_TRUE(app::desktop::ReadPixels(texture, true, &in));
    std::vector<Uint32> out;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            out.push_back(reinterpret_cast<const Uint32*>(in.pixels + y * in.pitch)[x]);
    return out;
}

}  // namespace desktop_test
