// The system clipboard's text, behind an interface so the game never sees the platform: the SDL
// backend reads the desktop's clipboard, headless runs and tests keep it in memory.
#pragma once

#include <string>
#include <utility>

namespace ck {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard, empty when there is none or it cannot be read.
    [[nodiscard]] virtual std::string text() const = 0;
    // False when the platform refused the text.
    virtual bool setText(const std::string& text) = 0;
};

class MemoryClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string text() const override { return text_; }
    bool setText(const std::string& text) override {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace ck
