// The Java side of the application (ads, information pages), as the game calls it.
// (Being written: desktop stand-in and JNI backend.)
#pragma once

namespace ck {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
};

}  // namespace ck
