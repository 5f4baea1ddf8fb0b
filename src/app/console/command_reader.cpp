/*
 * Turns console text into checked commands. A line is trimmed, its first word is looked up in the
 * verb table and the rest is split into arguments; a switch on the kind then converts them into
 * the fields that kind uses and checks their ranges. Whatever does not fit comes back as an error
 * instead of a command. Reading lines from a stream is a separate step that caps memory and leaves
 * the caller to decide what to do about a line that was too long.
 */
#include "app/console/command_reader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <vector>

#include "engine/ui/input_event.hpp"

namespace ck {

namespace {

// The words are views into line, so they last only as long as its characters do. With maxWords 3,
// "box Open  two words " gives box, Open and "two words": spaces inside the last word stay, those
// around it go.
std::vector<std::string_view> splitWords(std::string_view line, std::size_t maxWords) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size() && words.size() < maxWords) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::size_t end = i;
        // The last word takes the rest of the line (a message argument may hold spaces).
        if (words.size() + 1 == maxWords) {
            end = line.size();
            while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        } else {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The number must fill the whole text: 12 passes, while 12x, an empty word, +5 and a value too big
// for T all fail.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

struct KeyName {
    std::string_view name;
    int code;
};
constexpr std::array kKeyNames{
    KeyName{"back", key::kBack},        KeyName{"escape", key::kBack},       KeyName{"enter", key::kEnter},
    KeyName{"backspace", key::kBackspace}, KeyName{"space", key::kSpace},    KeyName{"left", key::kLeft},
    KeyName{"right", key::kRight},      KeyName{"up", key::kUp},             KeyName{"down", key::kDown},
    KeyName{"pageup", key::kPageUp},    KeyName{"pagedown", key::kPageDown}, KeyName{"home", key::kHome},
    KeyName{"end", key::kEnd},          KeyName{"f11", key::kF11},
};

// A letter or digit is its own key code, in lower case only; 0 means no such key and is what
// readCommand tests for.
int keyCodeOf(std::string_view name) {
    for (const auto& k : kKeyNames) {
        if (k.name == name) return k.code;
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    return 0;
}

struct Verb {
    std::string_view word;
    CommandKind kind;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
};
constexpr std::array kVerbs{
    Verb{"tick", CommandKind::Tick, 0, 1, "tick [N]"},
    Verb{"wait", CommandKind::Wait, 1, 1, "wait SECONDS"},
    Verb{"tap", CommandKind::Tap, 1, 1, "tap NAME"},
    Verb{"tap-cell", CommandKind::TapCell, 2, 2, "tap-cell COLUMN ROW"},
    Verb{"down", CommandKind::Down, 1, 1, "down NAME"},
    Verb{"up", CommandKind::Up, 1, 1, "up NAME"},
    Verb{"key", CommandKind::Key, 1, 1, "key back"},
    Verb{"move", CommandKind::Move, 1, 1, "move LETTERS (l r u d)"},
    Verb{"state", CommandKind::State, 0, 0, "state"},
    Verb{"find", CommandKind::Find, 1, 1, "find NAME"},
    Verb{"objects", CommandKind::Objects, 0, 0, "objects"},
    Verb{"pref", CommandKind::Pref, 1, 1, "pref KEY"},
    Verb{"set-pref", CommandKind::SetPref, 2, 2, "set-pref KEY N"},
    Verb{"message", CommandKind::Message, 2, 3, "message OBJECT METHOD [ARG]"},
    Verb{"screenshot", CommandKind::Screenshot, 1, 1, "screenshot FILE"},
    Verb{"quit", CommandKind::Quit, 0, 0, "quit"},
    Verb{"paste", CommandKind::Paste, 0, 0, "paste, then the text's lines, then a blank line"},
    Verb{"clipboard", CommandKind::Clipboard, 0, 0, "clipboard"},
    Verb{"settle", CommandKind::Settle, 0, 0, "settle"},
};

// "ctrl+shift+z": the keys held around the last one.
constexpr std::array<KeyName, 2> kHeldKeys{KeyName{"ctrl", key::kCtrl}, KeyName{"shift", key::kShift}};

// Strips modifiers off the front of name: ctrl+shift+z puts two codes in held and leaves z. A plus
// at the very end is not taken as a separator, so "ctrl+" stays whole and then matches no key. On
// false, held may already contain the modifiers read before the unknown one.
bool takeHeldKeys(std::string_view& name, std::vector<int>& held) {
    for (std::size_t plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size();
         plus = name.find('+')) {
        const std::string_view modifier = name.substr(0, plus);
        const auto* found = std::find_if(kHeldKeys.begin(), kHeldKeys.end(),
                                         [&](const KeyName& k) { return k.name == modifier; });
        if (found == kHeldKeys.end()) return false;
        held.push_back(found->code);
        name.remove_prefix(plus + 1);
    }
    return true;
}

}  // namespace

Result<Command> readCommand(std::string_view line) {
    if (line.size() > kMaxConsoleLine) return Error{"line too long"};
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) return Error{"empty command"};
    // Without a blank in the line find_first_of returns npos, and substr then takes the whole line
    // as the verb.
    const std::string_view verbWord = line.substr(0, line.find_first_of(" \t"));
    const Verb* verb = nullptr;
    for (const auto& v : kVerbs) {
        if (v.word == verbWord) verb = &v;
    }
    if (verb == nullptr) {
        return Error{"unknown command '" + std::string(verbWord.substr(0, 64)) + "'"};
    }
    const std::string_view rest = line.substr(verbWord.size());
    // A message's argument is the rest of the line; other verbs read one word too many to notice it.
    const bool argumentTakesRest = verb->kind == CommandKind::Message;
    // For tick, with at most 1 argument, up to 2 words are split: "tick 5 6 7" gives 5 and "6 7",
    // which is one too many and brings up the usage.
    const auto args = splitWords(rest, argumentTakesRest ? verb->maxArgs : verb->maxArgs + 1);
    if (args.size() < verb->minArgs || args.size() > verb->maxArgs)
        return Error{"usage: " + std::string(verb->usage)};

    Command c;
    c.kind = verb->kind;
    switch (c.kind) {
        case CommandKind::Tick:
            if (!args.empty() && (!parseNumber(args[0], c.frames) || c.frames < 1 || c.frames > kMaxTickFrames))
                return Error{"tick wants a whole number of frames from 1 to " + std::to_string(kMaxTickFrames)};
            break;
        case CommandKind::Wait: {
            // strtod reads up to a terminating zero, which a view into the line does not promise,
            // hence the copy.
            const std::string text(args[0]);
            char* end = nullptr;
            c.seconds = std::strtod(text.c_str(), &end);
            // strtod also accepts inf and nan, so being finite is tested on its own; the end
            // pointer catches trailing text such as 5s.
            if (end != text.c_str() + text.size() || !std::isfinite(c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxWaitSeconds)
                return Error{"wait wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds))};
            break;
        }
        case CommandKind::TapCell:
            if (!parseNumber(args[0], c.column) || !parseNumber(args[1], c.row))
                return Error{"tap-cell wants two whole numbers: COLUMN ROW"};
            break;
        case CommandKind::Key: {
            c.name = std::string(args[0]);
            std::string_view name = args[0];
            // An unknown modifier skips the lookup and leaves keyCode at 0, so both kinds of
            // failure meet in the test below.
            if (takeHeldKeys(name, c.held)) c.keyCode = keyCodeOf(name);
            if (c.keyCode == 0) return Error{"unknown key '" + std::string(args[0].substr(0, 32)) + "'"};
            break;
        }
        case CommandKind::Move:
            for (char letter : args[0]) {
                const char lower = static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
                if (lower != 'l' && lower != 'r' && lower != 'u' && lower != 'd')
                    return Error{"move takes only the letters l, r, u and d"};
                c.letters.push_back(lower);
            }
            break;
        case CommandKind::SetPref:
            c.name = std::string(args[0]);
            if (!parseNumber(args[1], c.value)) return Error{"set-pref wants a 32-bit whole number"};
            break;
        case CommandKind::Message:
            c.name = std::string(args[0]);
            c.method = std::string(args[1]);
            if (args.size() > 2) c.argument = std::string(args[2]);
            break;
        // The verbs that land here take one argument at most, and it goes in name whatever it
        // stands for.
        default:
            if (!args.empty()) c.name = std::string(args[0]);
            break;
    }
    return c;
}

LineRead readConsoleLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return LineRead::End;
    bool readAny = false;
    bool tooLong = false;
    // Character by character from the stream's own buffer: std::getline would grow the string
    // to whatever length the sender chose.
    for (;;) {
        // An int, because the end-of-input value has to stay distinct from every character, byte
        // 255 included.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line with no newline still counts as a line; the call after it finds nothing
            // and returns End.
            if (!readAny) return LineRead::End;
            break;
        }
        readAny = true;
        if (c == '\n') break;
        if (line.size() < kMaxConsoleLine) {
            line.push_back(static_cast<char>(c));
        } else {
            // Reading goes on to the newline so that the next call starts at a fresh line and not
            // in the tail of this one.
            tooLong = true;
        }
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace ck
