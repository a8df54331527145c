#pragma once
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

// Clips by name. The front end registers what it loaded or synthesised; a backend plays by name.
class AudioClips {
  public:
    static void Register(const std::string& name, float lengthSeconds);
    // Null for an unknown name.
    static const AudioClip* Find(const std::string& name);
    static bool Has(const std::string& name) { return Find(name) != nullptr; }
    // 0 for an unknown name.
    static float Length(const std::string& name);
    static void Clear();
};

}  // namespace engine
