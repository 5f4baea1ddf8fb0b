// cratekeeper-levels: solve, verify, generate and summarise stages with the game's own parser and rules.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/text_assets.hpp"
#include "game/progress/level_set_migration.hpp"
#include "levels/generator.hpp"
#include "levels/level_source.hpp"
#include "levels/level_writer.hpp"
#include "levels/stage_stats.hpp"
#include "levels/stress_set.hpp"
#include "levels/verify.hpp"
#include "solver/solver.hpp"

namespace {

using namespace ck::levels;
using namespace ck::solver;

void printSolve(const std::string& name, const SolveResult& result) {
    switch (result.status) {
        case SolveStatus::Solved:
            std::printf("%s: %d moves, %d pushes: %s\n", name.c_str(), result.moves, result.pushes,
                        result.solution.c_str());
            break;
        case SolveStatus::Unsolvable:
            std::printf("%s: unsolvable\n", name.c_str());
            break;
        case SolveStatus::GaveUp:
            std::printf("%s: gave up after %llu states, %.1f s\n", name.c_str(),
                        static_cast<unsigned long long>(result.states),
                        std::chrono::duration<double>(result.elapsed).count());
            break;
    }
    // Output to a pipe or file is buffered in blocks; flushing shows each level's result as soon
    // as it is known, which matters when the next one takes minutes.
    std::fflush(stdout);
}

// Exit code 1 when a file or a level in it could not be read; an unsolvable level is an answer, not an error.
int runSolve(const std::vector<std::string>& files, const SolveOptions& options) {
    // Counts unreadable files as well as single levels. None of them stops the loop, so one bad
    // file does not hide the answers for the others.
    int failures = 0;
    for (const std::string& file : files) {
        auto entries = readLevelEntries(file);
        if (!entries) {
            std::fprintf(stderr, "%s\n", entries.error().c_str());
            ++failures;
            continue;
        }
        for (const LevelEntry& entry : entries.value()) {
            if (!entry.stage) {
                std::printf("%s: cannot be played: %s\n", entry.name.c_str(), entry.error.c_str());
                ++failures;
                continue;
            }
            // A second hurdle after the game's own parser: a stage the game could build may still
            // be refused as a solver board, and that counts as a failure too.
            const auto board = solverBoardOf(*entry.stage);
            if (!board) {
                std::printf("%s: %s\n", entry.name.c_str(), board.error().c_str());
                ++failures;
                continue;
            }
            printSolve(entry.name, solve(board.value(), options));
        }
    }
    // Returns 1 and not the count, since POSIX systems keep only the low 8 bits of an exit code:
    // 256 failures would look like success.
    return failures == 0 ? 0 : 1;
}

// Stages are numbered from 1 here, matching the mapdata file names, so index 0 becomes stage 1.
// The figures come from the stages in memory, not from the files just written.
std::vector<StageFigures> figuresOfSet(const std::vector<GeneratedStage>& stages) {
    std::vector<StageFigures> figures;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const GeneratedStage& s = stages[i];
        figures.push_back(figuresOf(i + 1, s.rows, s.solution, s.searchEffort, s.roomTemplate));
    }
    return figures;
}

// Puts together the text of GENERATED.md. `summary` is passed in ready-made, so the note and the
// console show the same lines. Count 50, seed 7 and folder `maps` give the rebuild line
// `cratekeeper-levels generate --count 50 --seed 7 --out maps`.
std::string generatedNote(const GenerateOptions& options, const std::string& out,
                          const std::vector<std::string>& summary) {
    std::string note =
        "# Generated stages\n\n"
        "Every stage here was made by our own level generator, `cratekeeper-levels generate` "
        "(tools/levels),\n"
        "and carries a move-optimal solution proven by its solver.\n\n";
    note += "- generator version: " + std::to_string(kGeneratorVersion) + "\n";
    note += "- seed: " + std::to_string(options.seed) + "\n";
    note += "- stages: " + std::to_string(options.count) + "\n";
    note += "- state cap per solve: " + std::to_string(options.maxStates) +
            " (lower in the earlier parts, see tools/levels/stage_plan.cpp)\n";
    note += "- rebuild: `cratekeeper-levels generate --count " + std::to_string(options.count) + " --seed " +
            std::to_string(options.seed) + " --out " + out + "`\n";
    note += "  (the same version and seed give the same files on any machine and with any thread count)\n";
    note += "- check: `cratekeeper-levels verify --quality " + out + "`\n\n";
    note += "- fingerprints for the saved records of a later set: `cratekeeper-levels fingerprints " + out +
            "`\n\n";
    note += "## Per 100 stages\n\n";
    for (const std::string& line : summary) note += line + "\n";
    return note;
}

// Makes the whole set before touching the output folder, so a failed generation leaves the folder
// as it was. Then come the stage files, the note that sums them up, and last the look for
// leftovers.
int runGenerate(const GenerateOptions& options, const std::string& out) {
    const auto started = std::chrono::steady_clock::now();
    // `options` is const, so a copy takes the callback. Progress goes to stderr, which keeps
    // stdout for the summary when it is redirected.
    GenerateOptions withProgress = options;
    withProgress.progress = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    auto stages = generateStages(withProgress);
    if (!stages) {
        std::fprintf(stderr, "generate: %s\n", stages.error().c_str());
        return 1;
    }
    std::error_code ec;
    // A folder that already exists is no error here; `ec` is set only when the folder cannot be
    // made.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "generate: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    for (std::size_t i = 0; i < stages.value().size(); ++i) {
        const GeneratedStage& s = stages.value()[i];
        // The first failed write ends the run. Files written before it stay, so the folder can
        // then hold a mix of new and earlier stages.
        const ck::Status written =
            writeTextFile(levelFilePath(out, i + 1), levelFileText(s.rows, s.solution, s.roomTemplate));
        if (!written) {
            std::fprintf(stderr, "generate: %s\n", written.error().c_str());
            return 1;
        }
    }
    const std::vector<StageFigures> figures = figuresOfSet(stages.value());
    const std::vector<std::string> summary = summaryLines(figures);
    // Only a warning here: the stages are already written and the exit code stays as it is. In
    // runStats the same problems count as failures.
    for (const std::string& problem : curveProblems(figures))
        std::fprintf(stderr, "generate: warning: %s\n", problem.c_str());
    const ck::Status note =
        writeTextFile(std::filesystem::path(out) / "GENERATED.md", generatedNote(options, out, summary));
    // A failed note does not end the run, so the leftover check and the summary still appear; the
    // exit code reports it at the end.
    if (!note) std::fprintf(stderr, "generate: %s\n", note.error().c_str());
    // A run overwrites files but deletes none. Writing 50 stages into a folder that held 60 leaves
    // mapdata51 to mapdata60, and each gets its own warning.
    for (const std::size_t n : levelFileNumbers(out)) {
        if (n > stages.value().size()) {
            std::fprintf(stderr, "generate: warning: %s still holds mapdata%zu from an earlier run\n",
                         out.c_str(), n);
        }
    }
    for (const std::string& line : summary) std::printf("%s\n", line.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("generated %zu stages in %.1f s\n", stages.value().size(), seconds);
    return note ? 0 : 1;
}

// Prints a line for each verdict, passed or failed, then the totals. The number of good files is
// worked out as files minus failures. A single failure makes the exit code 1.
int runVerify(const std::string& folder, const VerifyOptions& options) {
    const FolderVerdict verdict = verifyFolder(folder, options);
    for (const FileVerdict& file : verdict.files) {
        std::printf("%s: %s%s\n", file.name.c_str(), file.ok ? "ok, " : "FAILED: ", file.message.c_str());
    }
    std::printf("verified %zu files in %.1f s: %zu ok, %zu failed\n", verdict.files.size(), verdict.seconds,
                verdict.files.size() - verdict.failures, verdict.failures);
    return verdict.failures == 0 ? 0 : 1;
}

// One line per stage, for plots.
ck::Status writeFiguresCsv(const std::string& file, const std::vector<StageFigures>& figures) {
    // The column names must stay in the order of the values formatted below; a new figure has to
    // be added in both places.
    std::string text = "stage,ok,boxes,floor,width,height,moves,pushes,search_effort,difficulty,template\n";
    for (const StageFigures& f : figures) {
        // Holds just the numbers, up to and including the comma before the last column. The
        // template name has no fixed length and is appended as a string, so the buffer cannot cut
        // it short.
        char line[256];
        std::snprintf(line, sizeof line, "%zu,%d,%d,%d,%d,%d,%d,%d,%llu,%.2f,", f.number, f.ok ? 1 : 0,
                      f.boxes, f.floor, f.width, f.height, f.moves, f.pushes,
                      static_cast<unsigned long long>(f.searchEffort), f.difficulty);
        text += line + f.roomTemplate + "\n";
    }
    return writeTextFile(file, text);
}

// Measures first and prints afterwards. Stages that failed, a CSV that could not be written and
// problems of the difficulty curve all add to `failures`, but none of them keeps the summary from
// being printed.
int runStats(const std::string& folder, unsigned threads, std::uint64_t maxStates, const std::string& csv) {
    const std::vector<StageFigures> figures = measureFolder(folder, threads, maxStates);
    // An empty result is treated as a wrong folder, so a mistyped path does not pass as a set
    // without problems.
    if (figures.empty()) {
        std::fprintf(stderr, "stats: %s holds no mapdata<N> file\n", folder.c_str());
        return 1;
    }
    int failures = 0;
    for (const StageFigures& f : figures) {
        if (f.ok) continue;
        std::fprintf(stderr, "mapdata%zu: %s\n", f.number, f.error.c_str());
        ++failures;
    }
    if (!csv.empty()) {
        // The CSV gets the failed stages too, with 0 in its "ok" column, so a plot can leave them
        // out.
        if (const ck::Status written = writeFiguresCsv(csv, figures); !written) {
            std::fprintf(stderr, "stats: %s\n", written.error().c_str());
            ++failures;
        }
    }
    for (const std::string& line : summaryLines(figures)) std::printf("%s\n", line.c_str());
    // For information only: sharp falls are printed but do not change the exit code. Only what
    // curveProblems returns does that.
    const DifficultyDrops drops = difficultyDrops(figures);
    std::printf(
        "largest fall of difficulty from one stage to the next: %.1f (to stage %zu); falls of more than "
        "%.0f: %zu\n",
        drops.largest, drops.largestTo, kSharpDrop, drops.sharp);
    for (const std::string& problem : curveProblems(figures)) {
        std::printf("problem: %s\n", problem.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// What a later build needs to keep the records of this folder's unchanged stages.
int runFingerprints(const std::string& folder) {
    // The last number in this list, not the list's length, is passed on below. For files 1, 2 and
    // 5 in that order it is 5 and not 3, so a gap in the numbering does not cut off the stages
    // after it.
    const std::vector<std::size_t> numbers = levelFileNumbers(folder);
    if (numbers.empty()) {
        std::fprintf(stderr, "fingerprints: %s holds no mapdata<N> file\n", folder.c_str());
        return 1;
    }
    ck::TextAssets assets;
    // Has to come before the call below, which is given `assets` and a number but no folder path.
    assets.mount("mapdata/", folder);
    const auto fingerprints = ck::shippedFingerprints(assets, static_cast<std::int32_t>(numbers.back()));
    // fputs prints the text as it is and adds no newline; with printf a "%" in it would be taken
    // as a format.
    std::fputs(ck::fingerprintLines(fingerprints).c_str(), stdout);
    return 0;
}

// Declares the six subcommands, parses the command line once and runs the one that was chosen.
// CLI11 writes each value into the local variable bound to its option, so those variables must
// live until after the parse, and their initial values are the defaults.
int runTools(int argc, char** argv) {
    CLI::App app{"Crate Keeper level tools: solve, verify, generate and summarise stages"};
    app.set_version_flag("--version", CK_VERSION);
    // Exactly one subcommand: none, or two at once, is a parse error.
    app.require_subcommand(1);

    std::vector<std::string> solveFiles;
    SolveOptions solveOptions;
    std::int64_t solveStates = 20'000'000;
    bool solveAny = false;
    // Zero cannot be typed in, because the check on the option wants a positive number. It
    // therefore means that no time limit was given.
    double solveSeconds = 0;
    CLI::App* solveCmd =
        app.add_subcommand("solve", "Print a move-optimal solution of every level in the files");
    solveCmd->add_option("files", solveFiles, "Game level files or box-pushing text files (.xsb)")
        ->required();
    // Read signed: an unsigned option would take "-1" as the largest count.
    solveCmd->add_option("--max-states", solveStates, "Give up after storing this many positions")
        ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()));
    solveCmd->add_option("--max-seconds", solveSeconds, "Give up a level after this many seconds")
        ->check(CLI::PositiveNumber);
    solveCmd->add_flag("--any", solveAny, "Any solution, found fast; not necessarily the shortest");

    // Counts and seeds are unsigned underneath, where "-1" would read as the largest number.
    const CLI::Validator kWholeNumber(
        [](std::string& text) -> std::string {
            // CLI11 takes an empty string as passed and any other as the error message. "-1",
            // "1.5" and "1e6" all fail on a character that is no digit. Only the characters are
            // looked at; whether the number fits its type is left to the conversion.
            const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; });
            return digits ? std::string{} : "must be a whole number, not " + text;
        },
        "COUNT");
    std::string verifyFolderName;
    VerifyOptions verify;
    CLI::App* verifyCmd =
        app.add_subcommand("verify", "Check every mapdataN file: parses, replays, is optimal");
    verifyCmd->add_option("folder", verifyFolderName, "Folder of level files")->required();
    verifyCmd->add_option("--threads", verify.threads, "Worker threads (default: one per core)")
        ->check(kWholeNumber);
    verifyCmd
        ->add_option("--max-states", verify.maxStates, "Give up a proof after storing this many positions")
        ->check(kWholeNumber);
    // Optional, so that a seed of 0 given by the user differs from no seed at all.
    std::optional<std::uint64_t> verifySeed;
    verifyCmd->add_option("--sample", verify.sample, "Prove only this many stages, drawn at random")
        ->check(kWholeNumber);
    verifyCmd->add_option("--sample-seed", verifySeed, "Seed of the drawing (default: a new one, printed)")
        ->check(kWholeNumber);
    verifyCmd->add_flag(
        "--quality", verify.quality,
        "Also check the generator's promises: equal rows, no floor outside walls, no repeats, no "
        "straight-line solution after stage 20, no floor the play never reaches");

    GenerateOptions generate;
    std::string generateOut;
    CLI::App* generateCmd =
        app.add_subcommand("generate", "Generate stages of rising difficulty with optimal solutions");
    // The bounds also keep the signed count from being zero or negative.
    generateCmd->add_option("--count", generate.count, "Number of stages")
        ->required()
        ->check(CLI::Range(1, 100000));
    generateCmd->add_option("--seed", generate.seed, "Seed; the same seed gives the same stages")
        ->required()
        ->check(kWholeNumber);
    generateCmd
        ->add_option("--out", generateOut, "Folder to write mapdata1 ... mapdataN and GENERATED.md into")
        ->required();
    generateCmd->add_option("--threads", generate.threads, "Worker threads (default: one per core)")
        ->check(kWholeNumber);
    // The check lets 0 through, which means the whole set, the same as leaving the option out.
    generateCmd->add_option("--part", generate.onlyPart, "Make only this part of the stage plan, to tune it")
        ->check(kWholeNumber);
    generateCmd
        ->add_option("--max-states", generate.maxStates, "Drop a candidate whose solve stores more positions")
        ->check(kWholeNumber);
    generateCmd->add_option(
        "--pool-cache", generate.poolCache,
        "Folder keeping each part's drawn candidates, to try the placing again in seconds");

    std::string statsFolder;
    unsigned statsThreads = 0;
    // A cap of its own for the stats command, not shared with the other subcommands; an option
    // given to one of them has no effect here.
    std::uint64_t statsStates = 20'000'000;
    std::int32_t stressBoxes = 7;
    std::int32_t stressCount = 10;
    std::uint64_t stressSeed = 1;
    CLI::App* stressCmd = app.add_subcommand(
        "stress", "Print the solver's stress levels (.xsb): random pulls, never filtered by the solver");
    stressCmd->add_option("--boxes", stressBoxes, "Boxes per level")->check(CLI::Range(1, 30));
    stressCmd->add_option("--count", stressCount, "Levels")->check(CLI::Range(1, 1000));
    stressCmd->add_option("--seed", stressSeed, "Seed; the same seed gives the same levels")
        ->check(kWholeNumber);

    CLI::App* statsCmd = app.add_subcommand("stats",
                                            "Boxes, floor, board size, moves, pushes, search effort, "
                                            "difficulty and room templates per 100 stages");
    statsCmd->add_option("folder", statsFolder, "Folder of level files")->required();
    statsCmd->add_option("--threads", statsThreads, "Worker threads (default: one per core)")
        ->check(kWholeNumber);
    std::string statsCsv;
    statsCmd->add_option("--csv", statsCsv, "Also write every stage's figures to this file");
    statsCmd->add_option("--max-states", statsStates, "Give up a solve after storing this many positions")
        ->check(kWholeNumber);

    std::string fingerprintFolder;
    CLI::App* fingerprintCmd = app.add_subcommand(
        "fingerprints", "Print one fingerprint per stage of a folder, for the saved records of a later set");
    fingerprintCmd->add_option("folder", fingerprintFolder, "Folder of level files")->required();

    // As with the game: help and version exit 0, a bad command line prints why and exits 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the error and returns CLI11's own code. Those
        // codes differ by kind of error, so all that are not 0 become 2, which keeps them apart
        // from the 1 of a run that failed.
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (solveCmd->parsed()) {
        if (solveAny) solveOptions.mode = SolveMode::Any;
        // The range check has already ruled out values below 1, so the cast cannot turn a negative
        // number into a huge one.
        solveOptions.maxStates = static_cast<std::uint64_t>(solveStates);
        // Rounded up so that a tiny limit does not become 0, the value for no limit given: 0.0004
        // s is 0.4 ms and becomes 1 ms, where plain truncation would give 0. 2.5 s becomes 2500
        // ms.
        solveOptions.maxTime =
            std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(solveSeconds));
        return runSolve(solveFiles, solveOptions);
    }
    if (verifyCmd->parsed()) {
        // The seed matters only when a sample is drawn; otherwise --sample-seed is ignored. It is
        // printed before the checks start, so a sample that fails, or a run that is cut short, can
        // be drawn again.
        if (verify.sample > 0) {
            verify.sampleSeed = verifySeed.value_or(std::random_device{}());
            std::printf("sample of %zu stages, seed %llu (--sample-seed repeats it)\n", verify.sample,
                        static_cast<unsigned long long>(verify.sampleSeed));
        }
        return runVerify(verifyFolderName, verify);
    }
    if (generateCmd->parsed()) return runGenerate(generate, generateOut);
    if (stressCmd->parsed()) {
        // Goes to stdout alone, so it can be redirected into an .xsb file and given to `solve`.
        std::fputs(stressSetText(stressBoxes, stressCount, stressSeed).c_str(), stdout);
        return 0;
    }
    if (fingerprintCmd->parsed()) return runFingerprints(fingerprintFolder);
    if (statsCmd->parsed()) return runStats(statsFolder, statsThreads, statsStates, statsCsv);
    // The parser insists on one subcommand and each is handled above; this gives the function a
    // return value on its last path. A new subcommand needs its own branch before this line, or it
    // would do nothing and still exit 0.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file system or memory failure deep in a run says what it was instead of aborting.
    try {
        // The code passes through unchanged: 0 for success, 1 for failures in the work itself, 2
        // for a bad command line. An exception that gets this far also ends in 1.
        return runTools(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cratekeeper-levels: %s\n", e.what());
        return 1;
    }
}
