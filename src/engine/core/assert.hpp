// Programmer-error checks at API entry. They stay on in release builds: a broken contract
// should stop the game loudly rather than corrupt saved progress later.
#pragma once

#include <cstdio>
#include <cstdlib>

#define CK_ASSERT(cond, message)                                                             \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__,   \
                         #cond, message);                                                    \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
