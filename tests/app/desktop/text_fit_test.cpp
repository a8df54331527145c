// A label made smaller to fit its box ends at the size measuring every step would give, though
// sizes plainly too wide are passed by unmeasured.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/desktop/text_cache.h"

namespace {

TEST(TextFitTest, SkippingPlainlyWideSizesPicksTheSameSize) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::map<int, TTF_Font*> fonts;
    auto width = [&](const std::string& text, int size) {
        TTF_Font*& f = fonts[size];
        if (!f) f = TTF_OpenFont(app::desktop::kFontBold, size);
        int w = 0;
        return f && TTF_SizeUTF8(f, text.c_str(), &w, nullptr) == 0 ? w : -1;
    };
    for (const std::string text : {"Level Complete!", "x2", "100", "Not enough gold", "W", "ill"}) {
        for (int pixels : {12, 40, 70, 150}) {
            const int full = width(text, pixels);
            for (int box = 1; box <= full + 2; box += std::max(1, full / 40)) {
                // Every step measured, as a label was fitted before.
                int every = pixels;
                while (every * 10 > pixels * 5) {
                    const int w = width(text, every);
                    if (w < 0 || w <= box) break;
                    every = std::max(1, every * 9 / 10);
                }
                int measured = 0;
                const int fitted = app::desktop::FitLabel(
                    [&](int s) {
                        ++measured;
                        return width(text, s);
                    },
                    int(text.size()), pixels, box);
                EXPECT_EQ(fitted, every) << text << " at " << pixels << " in " << box;
                if (box * 3 < full && full > 200) {
                    EXPECT_LE(measured, 3) << text << " at " << pixels << " in " << box;
                }
            }
        }
    }
    for (auto& [size, f] : fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

}  // namespace
