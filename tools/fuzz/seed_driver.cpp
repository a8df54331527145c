// The fuzz targets without libFuzzer: `fuzz_seeds TARGET PATH...` feeds every file under the
// paths to one target, as libFuzzer does with its corpus, so the ordinary build compiles the
// targets and the tests run them over their seeds. Exits 1 when a path is missing or empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using FuzzTarget = int (*)(const std::uint8_t*, std::size_t);

extern "C" int FuzzRecord(const std::uint8_t*, std::size_t);
extern "C" int FuzzLevel(const std::uint8_t*, std::size_t);
extern "C" int FuzzRemoteConfig(const std::uint8_t*, std::size_t);
extern "C" int FuzzReplay(const std::uint8_t*, std::size_t);
extern "C" int FuzzArtManifest(const std::uint8_t*, std::size_t);

namespace {

const std::map<std::string, FuzzTarget> kTargets = {
    {"record", FuzzRecord},
    {"level", FuzzLevel},
    {"remote_config", FuzzRemoteConfig},
    {"replay", FuzzReplay},
    {"art_manifest", FuzzArtManifest},
};

void Feed(FuzzTarget target, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    const auto target = argc > 1 ? kTargets.find(argv[1]) : kTargets.end();
    if (target == kTargets.end()) {
        std::fprintf(stderr,
                     "usage: fuzz_seeds record|level|remote_config|replay|art_manifest PATH...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path)) {
            files.push_back(path);
        }
        for (const auto& file : files) Feed(target->second, file);
        const std::size_t fed = files.size();
        if (fed == 0) {
            std::fprintf(stderr, "fuzz_seeds: %s: no file to feed\n", argv[i]);
            return 1;
        }
        std::printf("%s: %zu inputs through %s\n", argv[i], fed, argv[1]);
    }
    return 0;
}
