/*
 * Turns the pieces' JSON into a PieceContent and keeps the loaded copy for the game.
 * LoadPieceContent reads the file and passes its text to ParsePieceContent, which takes boards,
 * sheets and big pieces in turn through a Reader and stops at the first mistake with one message
 * naming its place. The result is built in a local value and stored only when all of it passed, so
 * a failed load leaves the earlier content in use. Until a load succeeds the shared content is
 * empty.
 */
#include "game/pieces/piece_content.h"

#include <cmath>
#include <sstream>

#include "engine/core/outside_text.h"
#include "game/core/data_manager.h"
#include "game/core/record_json.h"
#include "game/levels/art_catalog.h"
#include "game/pieces/piece_rule.h"

namespace game {

namespace {

using Json = OrderedJson;

// Replaced as a whole by a successful load. A reference to it stays valid and shows the new
// content, but pointers to its boards or sheets do not survive.
PieceContent g_content;

// Each check returns true with the value in `out`, or false after recording its message. Callers
// chain them with || and leave at the first failure, so a later message never replaces the first.
struct Reader {
    std::string* error;
    bool (*knownSprite)(const std::string&);

    // Always returns false, so a check can report and fail in one statement. The message is
    // dropped when the caller gave no place for it.
    bool Fail(const std::string& message) {
        if (error) *error = message;
        return false;
    }
    bool Sprite(const Json& obj, const char* key, const std::string& where, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end() || !GetValue(*it, out) || out.empty())
            return Fail(where + ": \"" + key + "\" must name a sprite");
        // Without a knownSprite function any non-empty name passes.
        if (knownSprite && !knownSprite(out))
            return Fail(where + ": \"" + key + "\" names \"" + out +
                        "\", which the art manifest does not have");
        return true;
    }
    bool Pair(const Json& obj, const char* key, const std::string& where, engine::Vec2& out,
              bool positive = false) {
        auto it = obj.find(key);
        float x = 0, y = 0;
        // The order of the tests matters: presence, then array, then length, and only then the two
        // elements. The values land in locals first, so `out` keeps its old value on failure.
        // Exactly 5000 or -5000 is still accepted.
        if (it == obj.end() || !it->is_array() || it->size() != 2 || !GetValue((*it)[0], x) ||
            !GetValue((*it)[1], y) || !std::isfinite(x) || !std::isfinite(y) ||
            std::fabs(x) > 5000 || std::fabs(y) > 5000)
            return Fail(where + ": \"" + key + "\" must be [x, y], two numbers within 5000");
        // Used for sizes, where zero would make an invisible part; places may be zero or negative.
        if (positive && (x <= 0 || y <= 0))
            return Fail(where + ": \"" + key + "\" must be two sizes above 0");
        out = {x, y};
        return true;
    }
    bool Pivot(const Json& obj, const std::string& where, engine::Vec2& out) {
        if (!Pair(obj, "pivot", where, out)) return false;
        if (out.x < 0 || out.x > 1 || out.y < 0 || out.y > 1)
            return Fail(where + ": \"pivot\" must be two fractions from 0 to 1");
        // The file counts y down from the top and the RectTransform up from the bottom, so 0.2
        // becomes 0.8. The range is checked first, and the flip keeps it within 0 to 1.
        out.y = 1 - out.y;
        return true;
    }
    bool Number(const Json& obj, const char* key, const std::string& where, float& out, float lo,
                float hi) {
        auto it = obj.find(key);
        // Both limits are included. The finite test is needed because NaN is neither below lo nor
        // above hi. `out` may already hold a refused value when this fails, so callers drop the
        // whole board.
        if (it == obj.end() || !GetValue(*it, out) || !std::isfinite(out) || out < lo || out > hi)
            return Fail(where + ": \"" + key + "\" must be a number from " + Str(lo) + " to " +
                        Str(hi));
        return true;
    }
    // A stream prints 0.1 as "0.1", where std::to_string would give "0.100000" in the message.
    static std::string Str(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

// Fills `board` as it goes and may leave it half filled on failure; the caller then throws it
// away.
bool ReadBoard(Reader& r, const Json& entry, int index, const std::string& file,
               BoardContent& board) {
    const std::string where = file + ": board " + std::to_string(index);
    if (!entry.is_object()) return r.Fail(where + ": must be an object");
    auto chapter = entry.find("chapter");
    // The chapter must equal the place in the list, which lets the rest of the game use the
    // chapter as an index.
    if (chapter == entry.end() || !GetValue(*chapter, board.chapter) || board.chapter != index)
        return r.Fail(where + ": \"chapter\" must be " + std::to_string(index) +
                      " (boards are listed by chapter)");
    auto gold = entry.find("rwdGold");
    if (gold == entry.end() || !GetValue(*gold, board.rwdGold) || board.rwdGold < 0 ||
        board.rwdGold > kMaxBoardGold)
        return r.Fail(where + ": \"rwdGold\" must be a whole number of gold from 0 to " +
                      std::to_string(kMaxBoardGold));
    if (!r.Sprite(entry, "picture", where, board.picture)) return false;
    auto alive = entry.find("alive");
    if (alive == entry.end() || !alive->is_object())
        return r.Fail(where + ": needs an \"alive\" object (scale, bob, seconds, swing)");
    // At least 0.1 seconds keeps the period of the movement off zero.
    if (!r.Number(*alive, "scale", where + ": alive", board.alive.scale, 0.1f, 5) ||
        !r.Number(*alive, "bob", where + ": alive", board.alive.bob, 0, 200) ||
        !r.Number(*alive, "seconds", where + ": alive", board.alive.seconds, 0.1f, 20) ||
        !r.Number(*alive, "swing", where + ": alive", board.alive.swing, 0, 45))
        return false;

    // tar2 is the piece count of the full board, both stages together. StagesOf must know every
    // chapter below kJigsawChapters, as its result is used unchecked here.
    const int wanted = StagesOf(index)->tar2;
    auto pieces = entry.find("pieces");
    if (pieces == entry.end() || !pieces->is_array())
        return r.Fail(where + ": needs a \"pieces\" array");
    if (int(pieces->size()) != wanted)
        return r.Fail(where + ": chapter " + std::to_string(index) + "'s board has " +
                      std::to_string(wanted) + " pieces, the file lists " +
                      std::to_string(pieces->size()));
    for (int i = 0; i < wanted; ++i) {
        const Json& p = (*pieces)[i];
        const std::string at = where + ": piece " + std::to_string(i);
        if (!p.is_object()) return r.Fail(at + ": must be an object");
        BoardPiece piece;
        auto id = p.find("id");
        // Ids equal to their places are unique and without gaps, and put the first stage's pieces,
        // those below tar1, at the front.
        if (id == p.end() || !GetValue(*id, piece.id) || piece.id != i)
            return r.Fail(at + ": \"id\" must be " + std::to_string(i) + " (pieces listed by id)");
        if (!r.Sprite(p, "sprite", at, piece.sprite) || !r.Pair(p, "slot", at, piece.slot) ||
            !r.Pair(p, "start", at, piece.start) || !r.Pair(p, "size", at, piece.size, true) ||
            !r.Pivot(p, at, piece.pivot))
            return false;
        board.pieces.push_back(piece);
    }
    return true;
}

// A sheet may have any length but zero; the map's bar makes one slot for each entry. Its pieces
// carry no id, so their order in the file is what identifies them.
bool ReadSheet(Reader& r, const Json& entry, int index, const std::string& file,
               std::vector<SheetPiece>& sheet) {
    const std::string where = file + ": sheet " + std::to_string(index);
    if (!entry.is_object()) return r.Fail(where + ": must be an object");
    int chapter = -1;
    auto c = entry.find("chapter");
    if (c == entry.end() || !GetValue(*c, chapter) || chapter != index)
        return r.Fail(where + ": \"chapter\" must be " + std::to_string(index));
    auto pieces = entry.find("pieces");
    if (pieces == entry.end() || !pieces->is_array() || pieces->empty())
        return r.Fail(where + ": needs a \"pieces\" array with a piece for each one earned");
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        const Json& p = (*pieces)[i];
        const std::string at = where + ": piece " + std::to_string(i);
        if (!p.is_object()) return r.Fail(at + ": must be an object");
        SheetPiece piece;
        if (!r.Sprite(p, "sprite", at, piece.sprite) ||
            !r.Pair(p, "position", at, piece.position) ||
            !r.Pair(p, "size", at, piece.size, true) || !r.Pivot(p, at, piece.pivot))
            return false;
        sheet.push_back(piece);
    }
    return true;
}

// With no art manifest at hand every name passes, so the content can still be loaded without one.
bool KnownArtSprite(const std::string& sprite) {
    const ArtManifest* art = CurrentArt(nullptr);
    return !art || art->Find(sprite) != nullptr;
}

}  // namespace

std::optional<PieceContent> ParsePieceContent(const std::string& text, const std::string& file,
                                              std::string* error,
                                              bool (*knownSprite)(const std::string&)) {
    Reader r{error, knownSprite};
    Json root = ParseJson(text);
    // Text that cannot be parsed arrives as a discarded value, which has to be ruled out before
    // anything is looked up in it.
    if (root.is_discarded()) {
        r.Fail(file + ": not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        r.Fail(file + ": must be a JSON object");
        return std::nullopt;
    }
    PieceContent content;
    const std::string count = std::to_string(kJigsawChapters);
    auto boards = root.find("boards");
    // Exactly one board per jigsaw chapter, so a longer list is refused as well as a shorter one.
    if (boards == root.end() || !boards->is_array() || int(boards->size()) != kJigsawChapters) {
        r.Fail(file + ": needs a \"boards\" array of " + count + " boards, one per chapter");
        return std::nullopt;
    }
    for (int i = 0; i < kJigsawChapters; ++i) {
        BoardContent board;
        if (!ReadBoard(r, (*boards)[i], i, file, board)) return std::nullopt;
        content.boards.push_back(std::move(board));
    }
    auto sheets = root.find("sheets");
    // Sheets may outnumber the boards, and the extra ones are read and checked just as strictly.
    if (sheets == root.end() || !sheets->is_array() ||
        sheets->size() < std::size_t(kJigsawChapters)) {
        r.Fail(file + ": needs a \"sheets\" array with at least " + count + " sheets");
        return std::nullopt;
    }
    for (int i = 0; i < int(sheets->size()); ++i) {
        std::vector<SheetPiece> sheet;
        if (!ReadSheet(r, (*sheets)[i], i, file, sheet)) return std::nullopt;
        content.sheets.push_back(std::move(sheet));
    }
    auto big = root.find("bigPieces");
    if (big == root.end() || !big->is_array() || int(big->size()) != kJigsawChapters) {
        r.Fail(file + ": needs a \"bigPieces\" array of " + count + " sprites");
        return std::nullopt;
    }
    for (int i = 0; i < kJigsawChapters; ++i) {
        std::string sprite;
        // A value that is not usable text, an empty name and an unknown sprite all get the same
        // message.
        if (!GetValue((*big)[i], sprite) || sprite.empty() ||
            (knownSprite && !knownSprite(sprite))) {
            r.Fail(file + ": bigPieces[" + std::to_string(i) +
                   "] must name a sprite of the art manifest");
            return std::nullopt;
        }
        content.bigPieces.push_back(sprite);
    }
    return content;
}

std::string PieceContentPath() {
    return DataManager::ContentDir() + "/pieces/pieces.json";
}

// Messages start with the path either way: it is added here when reading fails, and passed as the
// file name when parsing does.
bool LoadPieceContent(std::string* error) {
    const std::string path = PieceContentPath();
    std::string why;
    const std::optional<std::string> text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        if (error) *error = path + ": " + why;
        return false;
    }
    auto content = ParsePieceContent(*text, path, error, KnownArtSprite);
    if (!content) return false;
    // Reached only with complete content, so the old content is never partly overwritten.
    g_content = std::move(*content);
    return true;
}

// Gives a reference, not a copy. Before the first load the lists are empty, so callers compare an
// index with the size.
const PieceContent& CurrentPieceContent() {
    return g_content;
}

}  // namespace game
