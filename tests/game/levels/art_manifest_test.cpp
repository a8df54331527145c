// The one reader of the art manifest: what levels take from it, and how its faults are told apart.
#include "game/levels/art_manifest.h"

#include <gtest/gtest.h>

namespace {

using game::ArtManifest;
using game::ArtManifestFault;

TEST(ArtManifestTest, FaultsAreToldApartSoEachReaderCanWordThem) {
    using Kind = ArtManifestFault::Kind;
    // The entry is compared whole, so a change of wording in the parser has to be made here too.
    // It is empty where the fault concerns the document and not one entry.
    const struct {
        const char* text;
        Kind kind;
        const char* entry;
    } cases[] = {
        {"[1, 2]", Kind::NotJson, ""},
        {R"({"sprites": []})", Kind::NoSprites, ""},
        {R"({"sprites": {"a": {"file": "a.svg", "space": 3, "size": [1, 1]}}})", Kind::BadEntry,
         "sprite a: space must be \"world\" or \"ui\""},
        {R"({"sprites": {}, "skins": {"girl": [1]}})", Kind::BadEntry,
         "skins girl: an entry is not an object"},
        // Names from the file are escaped: a line break cannot start a line of its own.
        {R"({"sprites": {"a\nLEVEL: ok": 1}})", Kind::BadEntry,
         "sprite a\\nLEVEL: ok: not an object"},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so a kind or entry left by the case before cannot satisfy
        // this one.
        ArtManifestFault fault;
        EXPECT_FALSE(ArtManifest::Parse(c.text, &fault)) << c.text;
        EXPECT_EQ(fault.kind, c.kind) << c.text;
        EXPECT_EQ(fault.entry, c.entry) << c.text;
    }
    ArtManifestFault fault;
    EXPECT_FALSE(ArtManifest::Load("/nonexistent-quillory-art/manifest.json", &fault));
    EXPECT_EQ(fault.kind, Kind::Unreadable);
    EXPECT_EQ(fault.entry, "cannot be read");
    // This path exists and can be opened, but reading it would not end. It has to be refused for
    // what it is, before any read to the end of the file.
    EXPECT_FALSE(ArtManifest::Load("/dev/zero", &fault));
    EXPECT_EQ(fault.kind, Kind::Unreadable);
    EXPECT_EQ(fault.entry, "not a regular file");
}

// The opening text takes 25 columns, so the first bracket stands in column 26. The outer object is
// level 1 and that bracket level 2, which puts level 65, the first one too deep, at column 26 + 63
// = 89.
TEST(ArtManifestTest, DeeplyNestedManifestIsRefusedBeforeItIsRead) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    ArtManifestFault fault;
    EXPECT_FALSE(ArtManifest::Parse(R"({"sprites": {}, "notes": )" + deep + "}", &fault));
    EXPECT_EQ(fault.kind, ArtManifestFault::Kind::TooDeep);
    EXPECT_EQ(fault.entry, "nested deeper than 64 levels (line 1, column 89)");
}

TEST(ArtManifestTest, LevelsSeeWorldSpritesWithTheirHintsKindsAndTints) {
    ArtManifestFault fault;
    auto m = ArtManifest::Parse(R"({
      "kind_tints": {"Girl": "#FF0000", "Nobody": "#00FF00"},
      "sprites": {
        "goal": {"file": "g.svg", "space": "world", "size": [2, 1], "emblem": [0.75, 0.25],
                 "emblem_scale": 0.5, "stand": [0, -0.5],
                 "box": {"offset": [0, 0.1], "size": [0.8, 0.6]}},
        "bush": {"file": "b.svg", "space": "world", "size": [1, 1], "stand": [1],
                 "box": {"size": [0, 1]}},
        "button": {"file": "u.svg", "space": "ui", "size": [96, 48]}
      },
      "rigs": {"girl": {"kind": "Girl", "parts": [{"sprite": "bush", "offset": [0, 0]}]}}
    })",
                                &fault);
    // Stops here on failure, since everything below dereferences the manifest.
    ASSERT_TRUE(m) << fault.entry;
    const game::ArtSprite* goal = m->WorldSprite("goal");
    ASSERT_TRUE(goal && goal->box && goal->stand && goal->emblem);
    EXPECT_EQ(goal->box->offset, (engine::Vec2{0, 0.1f}));
    EXPECT_EQ(goal->box->size, (engine::Vec2{0.8f, 0.6f}));
    // The file gives fractions of the picture from its top left corner. For a size of 2 by 1, x is
    // (0.75 - 0.5) * 2 = 0.5 and y is (0.5 - 0.25) * 1 = 0.25.
    EXPECT_EQ(*goal->emblem, (engine::Vec2{0.5f, 0.25f}));  // from the centre, y up
    EXPECT_EQ(goal->emblemScale, 0.5f);
    // Malformed hints are left out rather than failing the manifest.
    const game::ArtSprite* bush = m->WorldSprite("bush");
    ASSERT_TRUE(bush);
    // The bush's box has a width of 0 and its stand one number instead of two; each hint is
    // dropped by itself and the sprite stays.
    EXPECT_FALSE(bush->box);
    EXPECT_FALSE(bush->stand);
    // Interface sprites are drawn, never placed in a level.
    EXPECT_TRUE(m->Find("button"));
    // Find looks among all sprites, while WorldSprite also asks for the world space and gives null
    // for this one.
    EXPECT_FALSE(m->WorldSprite("button"));
    EXPECT_EQ(m->RigName(game::PlayerType::Girl), "girl");
    // A kind without a rig gives an empty name, not a fault.
    EXPECT_EQ(m->RigName(game::PlayerType::Teacher), "");
    EXPECT_EQ(m->Tint(game::PlayerType::Girl), (engine::Color{1, 0, 0, 1}));
    // A kind the tints do not list is drawn white, that is, unchanged. The tint for the unknown
    // kind "Nobody" does not make the parse fail either.
    EXPECT_EQ(m->Tint(game::PlayerType::BookBoy), engine::Color::White());
}

}  // namespace
