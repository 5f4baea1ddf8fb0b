// The desktop's clipboard through SDL (the video subsystem must be running).
#pragma once

#include "engine/core/clipboard.hpp"

namespace ck {

class SdlClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string text() const override;
    bool setText(const std::string& text) override;
};

}  // namespace ck
