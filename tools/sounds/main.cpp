// ck-soundgen: renders the game's sound effects and music loops to 16-bit WAV files.
//
//   ck-soundgen --out DIR [NAME...]   render the named clips (all when none is named)
//   ck-soundgen --list                print every clip name with its kind
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sounds/catalogue.hpp"
#include "sounds/wav.hpp"

namespace {

// Turns the command line into WAV files. One pass sorts the arguments into an output folder and a
// list of clip names; only after it are the folder created and the clips rendered and written, one
// at a time, in list order. The exit code tells the caller what happened: 0 for success, 2 for a
// wrong command line and 1 for a failure while working.
constexpr std::string_view kUsage = "usage: ck-soundgen --out DIR [NAME...] | --list\n";

int run(const std::vector<std::string_view>& args) {
    using namespace ck::sound;
    std::filesystem::path outDir;
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--list") {
            for (const ClipInfo& clip : clipCatalogue()) {
                // string_view data need not end in a null, so the length is passed as the
                // precision of %.*s.
                std::printf("%.*s\t%s\n", static_cast<int>(clip.name.size()), clip.name.data(),
                            clip.kind == ClipKind::Music ? "music" : "effect");
            }
            return 0;
        }
        if (args[i] == "--out") {
            // With no value after --out the loop ends early; if outDir is still empty, the check
            // below prints the usage and returns 2.
            if (i + 1 == args.size()) break;
            outDir = std::filesystem::path(std::string(args[++i]));
            continue;
        }
        if (args[i].starts_with("-")) {
            std::fprintf(stderr, "unknown option %.*s\n%.*s", static_cast<int>(args[i].size()),
                         args[i].data(), static_cast<int>(kUsage.size()), kUsage.data());
            return 2;
        }
        names.push_back(args[i]);
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "%.*s", static_cast<int>(kUsage.size()), kUsage.data());
        return 2;
    }
    if (names.empty()) {
        for (const ClipInfo& clip : clipCatalogue()) names.push_back(clip.name);
    }
    // The error_code overload reports a filesystem failure as a value instead of an exception; a
    // folder that already exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    // The first failure ends the run; files written before it stay on disk.
    for (std::string_view name : names) {
        const ck::Result<Samples> clip = renderClip(name);
        if (!clip) {
            std::fprintf(stderr, "%s\n", clip.error().c_str());
            return 1;
        }
        const std::filesystem::path file = outDir / (std::string(name) + ".wav");
        if (const ck::Status written = writeWav(file, clip.value(), static_cast<int>(kSampleRate));
            !written) {
            std::fprintf(stderr, "%s\n", written.error().c_str());
            return 1;
        }
        std::printf("%s  %.3f s\n", file.string().c_str(),
                    static_cast<double>(clip.value().size()) / kSampleRate);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Only allocation failure can get here; say so rather than abort.
        std::fprintf(stderr, "ck-soundgen: %s\n", e.what());
        return 1;
    }
}
