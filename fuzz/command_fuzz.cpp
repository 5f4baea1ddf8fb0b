// Console lines come from whatever drives the headless game; a bad line must be an error value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/console/command_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    auto command = ck::readCommand(line);
    if (!command) return 0;
    const ck::Command& c = command.value();
    // Values the console trusts without checking again.
    if (c.kind == ck::CommandKind::Tick && (c.frames < 0 || c.frames > ck::kMaxTickFrames)) std::abort();
    if (c.kind == ck::CommandKind::Wait && !(c.seconds >= 0 && c.seconds <= ck::kMaxWaitSeconds))
        std::abort();
    return 0;
}
