/*
 * Drives the engine from text commands and answers with JSON objects whose ok field tells success
 * from failure. A line is parsed, then dispatched by kind; pointer and key commands queue input
 * events and run frames of a fixed length before the answer is built, so it can reflect their
 * effect. What the engine does not know about the game comes through optional hooks, and move,
 * settle, tap-cell and screenshot are refused when theirs are empty. The loop ends at quit, at the
 * end of input, or when the engine or a hook asks to stop.
 */
#include "app/console/console.hpp"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/prefs/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ck {

namespace {

using nlohmann::json;

json failure(std::string message) {
    return json{{"ok", false}, {"error", std::move(message)}};
}
json notAvailable(std::string_view what) {
    return failure(std::string(what) + " is not available yet");
}

constexpr int kMaxFramesPerStep = 600;  // a step or refusal that takes longer than 10 s is stuck
constexpr int kMaxSettleFrames = 600;   // searches that are still due after 10 s of game time are stuck

struct Direction {
    char letter;
    const char* control;
};
constexpr Direction kDirections[] = {{'l', "btLeft"}, {'r', "btRight"}, {'u', "btUp"}, {'d', "btDown"}};

}  // namespace

// An answer must stay on one line, so nothing is indented. By default dump throws on bytes that
// are not UTF-8; replace puts a substitute character there instead.
std::string toLine(const json& answer) {
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

Console::Console(Engine& engine, ConsoleHooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

bool Console::stopping() const {
    return engine_.quitRequested() || (hooks_.stopRequested && hooks_.stopRequested());
}

// Checks for a stop before each frame, so a long tick or wait can end with fewer frames run than
// asked.
void Console::advance(int frames) {
    for (int i = 0; i < frames && !stopping(); ++i) engine_.frame(kFixedFrameTime);
}

// For ctrl+z the first frame runs with both keys pressed and the second after both are released.
// Held keys are queued before the main one, so they are already down when it arrives.
void Console::pressKey(int code, const std::vector<int>& held) {
    for (const int h : held) engine_.pushInput(KeyEvent{h, true, false});
    engine_.pushInput(KeyEvent{code, true, false});
    advance(1);
    engine_.pushInput(KeyEvent{code, false, false});
    for (const int h : held) engine_.pushInput(KeyEvent{h, false, false});
    advance(1);
}

// There is no stream to read on from here, so a paste given this way runs with empty text.
json Console::execute(std::string_view line) {
    auto command = readCommand(line);
    if (!command) return failure(command.error());
    return run(command.value());
}

json Console::executeWithText(std::string_view line, std::istream& in) {
    auto command = readCommand(line);
    if (!command) return failure(command.error());
    if (command.value().kind == CommandKind::Paste) {
        // The text's lines follow up to a blank one (or the end of input); each is bounded as a
        // command line is, and so is the whole.
        std::string& text = command.value().text;
        std::string body;
        for (LineRead read; (read = readConsoleLine(in, body)) != LineRead::End;) {
            if (!body.empty() && body.back() == '\r') body.pop_back();
            if (body.empty()) break;
            // Lines past the limit are still read and dropped, or the rest of the text would be
            // run as commands. The size is tested before the append, so the total can pass the
            // limit by part of one line.
            if (text.size() < kMaxConsoleLine) text += body + "\n";
        }
    }
    return run(command.value());
}

// Answers are flushed at once, so a sender that waits for one before its next command is not held
// up. A blank line is answered too, with an error. Preferences are committed on the way out, also
// when the input ended without quit.
int Console::run(std::istream& in, std::ostream& out) {
    std::string line;
    for (LineRead read; !finished_ && (read = readConsoleLine(in, line)) != LineRead::End;) {
        // A stop can cut the line short: what was read is not the command that was sent.
        if (stopping()) break;
        const json answer = read == LineRead::TooLong
                                ? failure("line longer than " + std::to_string(kMaxConsoleLine) + " bytes")
                                : executeWithText(line, in);
        out << toLine(answer) << '\n' << std::flush;
        if (stopping()) finished_ = true;
    }
    (void)engine_.commitPrefs();
    return 0;
}

std::optional<Vec2> Console::centreOf(const std::string& name) const {
    const ObjectId id = engine_.world().find(name);
    if (!id) return std::nullopt;
    return engine_.world().worldPosition(id);
}

// The raycast comes before the events because the tap may change what is on screen; hit thus names
// what lay under the pointer beforehand. Down and up are queued together, with a single frame run
// after them.
json Console::tapAt(Vec2 position) {
    const ObjectId hit = engine_.ui().raycast(position);
    engine_.pushInput(PointerEvent{PointerPhase::Down, position, 0});
    engine_.pushInput(PointerEvent{PointerPhase::Up, position, 0});
    advance(1);
    json answer{{"ok", true}, {"hit", nullptr}};
    if (const Object* object = engine_.world().get(hit)) answer["hit"] = object->name;
    return answer;
}

// Half a tap: a hold is made of down, some ticks, then up, each a command of its own.
json Console::press(const Command& command) {
    const auto centre = centreOf(command.name);
    if (!centre) return failure("no active object named '" + command.name + "'");
    const auto phase = command.kind == CommandKind::Down ? PointerPhase::Down : PointerPhase::Up;
    const ObjectId hit = engine_.ui().raycast(*centre);
    engine_.pushInput(PointerEvent{phase, *centre, 0});
    advance(1);
    json answer{{"ok", true}, {"hit", nullptr}};
    if (const Object* object = engine_.world().get(hit)) answer["hit"] = object->name;
    return answer;
}

// Taps one control per letter and waits, up to the frame limit, for the step to end before the
// next tap. Letters must be l, r, u or d, as readCommand ensures: for another one control stays
// null, and no name can be made from that. A control missing part way returns an error with the
// earlier steps already made.
json Console::move(const std::string& letters) {
    if (!hooks_.stepUnderWay || !hooks_.moveCount) return notAvailable("move");
    for (char letter : letters) {
        const char* control = nullptr;
        for (const auto& d : kDirections) {
            if (d.letter == letter) control = d.control;
        }
        const auto centre = centreOf(control);
        if (!centre) return failure(std::string("no active direction control ") + control);
        engine_.pushInput(PointerEvent{PointerPhase::Down, *centre, 0});
        engine_.pushInput(PointerEvent{PointerPhase::Up, *centre, 0});
        advance(1);
        for (int i = 0; i < kMaxFramesPerStep && hooks_.stepUnderWay(); ++i) advance(1);
    }
    const auto moves = hooks_.moveCount();
    return json{{"ok", true}, {"moves", moves ? json(*moves) : json(nullptr)}};
}

json Console::settle() {
    if (!hooks_.backgroundBusy || !hooks_.waitBackground) return notAvailable("settle");
    // The frame first: a search is asked for in the frame after the step that calls for it ends,
    // and its answer is taken in the frame after it arrives.
    int frames = 0;
    for (; frames < kMaxSettleFrames && !stopping(); ++frames) {
        advance(1);
        if (!hooks_.backgroundBusy()) break;
        hooks_.waitBackground();
    }
    // Leaving by break skips the increment, so settling on the last pass leaves 599 and not 600. A
    // stop before the limit also leaves a smaller count and is not reported as a failure.
    if (frames == kMaxSettleFrames) return failure("the background searches did not settle");
    // A search that answered within the frame that asked (a position along the stored solution) is
    // idle at once, its answer not yet taken: the frame after takes it.
    advance(1);
    return json{{"ok", true}, {"time", engine_.time().time}};
}

json Console::state() {
    // The keys start out null so that they are present in the answer even when no hook fills them
    // in.
    json s{{"ok", true},
           {"scene", engine_.scenes().activeName()},
           {"stage", nullptr},
           {"board", nullptr},
           {"moves", nullptr},
           {"stars", nullptr},
           {"target", nullptr},
           {"isMove", nullptr},
           {"endGame", nullptr},
           {"gold", nullptr},
           {"items", nullptr},
           {"backAndroid", nullptr},
           {"solvable", nullptr},
           {"hintNext", nullptr},
           {"panels", json::array()}};
    if (hooks_.gameState) hooks_.gameState(s);
    s["log"] = engine_.log().drain();
    s["audio"] = hooks_.drainAudio ? json(hooks_.drainAudio()) : json::array();
    return s;
}

// Passes true to the world's find, unlike centreOf, and reports active as a field instead of
// failing on it. Text and interactable stay null on an object without the component.
json Console::find(const std::string& name) {
    World& world = engine_.world();
    const ObjectId id = world.find(name, true);
    const Object* object = world.get(id);
    if (object == nullptr) return failure("no object named '" + name + "'");
    const Vec2 position = world.worldPosition(id);
    json answer{{"ok", true},
                {"active", object->activeInHierarchy()},
                {"path", world.pathOf(id)},
                {"x", position.x},
                {"y", position.y},
                {"text", nullptr},
                {"interactable", nullptr}};
    if (const auto* text = object->getComponent<Text>()) answer["text"] = text->text;
    if (const auto* button = object->getComponent<Button>()) answer["interactable"] = button->interactable();
    return answer;
}

json Console::objects() {
    json list = json::array();
    World& world = engine_.world();
    world.visitActive([&](Object& object) {
        const auto* image = object.getComponent<Image>();
        list.push_back({{"name", object.name},
                        {"path", world.pathOf(object.id())},
                        {"pointer", image != nullptr && image->raycastTarget}});
        return true;
    });
    return json{{"ok", true}, {"objects", std::move(list)}};
}

json Console::run(const Command& c) {
    switch (c.kind) {
        case CommandKind::Tick:
            advance(c.frames);
            return json{{"ok", true}, {"time", engine_.time().time}};
        case CommandKind::Wait:
            // Rounded, since the division can land just below a whole number and a cast alone
            // would then lose a frame. At 60 frames a second, 0.5 seconds is 30 frames.
            advance(static_cast<int>(std::lround(c.seconds / kFixedFrameTime)));
            return json{{"ok", true}, {"time", engine_.time().time}};
        case CommandKind::Tap: {
            const auto centre = centreOf(c.name);
            if (!centre) return failure("no active object named '" + c.name + "'");
            return tapAt(*centre);
        }
        case CommandKind::TapCell: {
            if (!hooks_.cellCentre) return notAvailable("tap-cell");
            const auto centre = hooks_.cellCentre(c.column, c.row);
            if (!centre)
                return failure("no board cell at column " + std::to_string(c.column) + ", row " +
                               std::to_string(c.row));
            return tapAt(*centre);
        }
        case CommandKind::Down:
        case CommandKind::Up:
            return press(c);
        case CommandKind::Key:
            pressKey(c.keyCode, c.held);
            return json{{"ok", true}};
        case CommandKind::Paste:
            // As a player would: the text goes on the clipboard and Ctrl+V pastes it where they are.
            (void)engine_.clipboard().setText(c.text);
            pressKey('v', {key::kCtrl});
            return json{{"ok", true}, {"scene", engine_.scenes().activeName()}};
        case CommandKind::Clipboard:
            return json{{"ok", true}, {"text", engine_.clipboard().text()}};
        case CommandKind::Move:
            return move(c.letters);
        case CommandKind::Settle:
            return settle();
        case CommandKind::State:
            return state();
        case CommandKind::Find:
            return find(c.name);
        case CommandKind::Objects:
            return objects();
        case CommandKind::Pref:
            return json{{"ok", true}, {"key", c.name}, {"value", engine_.prefs().getInt(c.name)}};
        case CommandKind::SetPref:
            // Changes the value without a commit; the console makes that at quit and when the line
            // loop ends.
            engine_.prefs().setInt(c.name, c.value);
            return json{{"ok", true}, {"key", c.name}, {"value", c.value}};
        case CommandKind::Message:
            return json{{"ok", true}, {"handled", engine_.sendMessage(c.name, c.method, c.argument)}};
        case CommandKind::Screenshot: {
            if (!hooks_.screenshot) return notAvailable("screenshot");
            const Status status = hooks_.screenshot(c.name);
            if (!status) return failure(status.error());
            return json{{"ok", true}, {"file", c.name}};
        }
        case CommandKind::Quit: {
            const Status status = engine_.commitPrefs();
            // Set whatever the commit returned, so a failed save is reported and the console still
            // ends.
            finished_ = true;
            if (!status) return failure(status.error());
            return json{{"ok", true}};
        }
    }
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added without a case.
    return failure("unhandled command");
}

}  // namespace ck
