#pragma once
#include <string>

#include "engine/core/log.h"
#include "game/levels/art_manifest.h"

namespace game {

// What a level asks of the art, checked before anything is built: the first sprite or box that
// is missing is kept as "LEVEL: <file>: <where>: <what>".
class ArtNeeds {
  public:
    ArtNeeds(std::string file, const ArtManifest& art) : file_(std::move(file)), art_(art) {}

    const std::string& error() const { return error_; }

  protected:
    bool Fail(const std::string& where, const std::string& what) {
        error_ = "LEVEL: " + file_ + ": " + where + ": " + what;
        return false;
    }
    const ArtSprite* Need(const std::string& where, const std::string& sprite) {
        const ArtSprite* s = art_.WorldSprite(sprite);
        if (!s) Fail(where, "the art has no sprite " + engine::LogQuote(sprite));
        return s;
    }
    // A sprite that suggests a box, unless the level gives one.
    bool NeedBox(const std::string& where, const std::string& sprite, bool given) {
        const ArtSprite* s = Need(where, sprite);
        if (!s) return false;
        return given || s->box ||
               Fail(where, "sprite " + engine::LogQuote(sprite) + " suggests no box; give one");
    }

    std::string file_;
    const ArtManifest& art_;

  private:
    std::string error_;
};

}  // namespace game
