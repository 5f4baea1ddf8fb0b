// A player's pack from any bytes, down the whole path the game takes at start: the .xsb file, under a
// name made of bytes too, is read, its levels built and checked, and each written as a level file.
// Whatever is written must read back as the level it came from, with a title in UTF-8.
//
// Input: one byte giving the file name's length (mod 16), that many bytes of name, then the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/utf8.hpp"
#include "game/level/level_pack.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"

namespace {

namespace fs = std::filesystem;

// The fuzzer's own folder, gone when it exits. The packs folder stays between inputs, so a pack
// prepared again finds the solutions kept from before, as a second start of the game does.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("ck-pack-fuzz-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& root = scratch.root;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const std::size_t nameLength = std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 16, size - 1);
    std::string name(input.substr(1, nameLength));
    for (char& c : name) {
        if (c == '/' || c == '\0') c = '_';
    }
    const fs::path in = root / "in";
    fs::remove_all(in);
    fs::create_directories(in);
    std::ofstream(in / (name + ".xsb"), std::ios::binary) << input.substr(1 + nameLength);

    auto pack = ck::preparePack(in, root / "packs");
    if (!pack) return 0;
    for (std::size_t i = 0; i < pack.value().levels.size(); ++i) {
        const ck::PackLevel& level = pack.value().levels[i];
        if (ck::utf8OrLatin1(level.title) != level.title) std::abort();
        auto record = ck::readMapData(readFile(pack.value().folder / ("mapdata" + std::to_string(i + 1))));
        if (!record || record.value().map != level.rows) std::abort();
        auto stage = ck::buildStage(record.value());
        if (!stage || !ck::checkFinishable(stage.value())) std::abort();
    }
    return 0;
}
