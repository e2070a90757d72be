#pragma once

#include "converter/fields/beep.h"

/// Counts the beeps of the fields for as long as it lives.
struct BeepCounter {
    BeepCounter() {
        count = 0;
        SetFieldBeep([] { ++count; });
    }
    ~BeepCounter() { SetFieldBeep(nullptr); }

    static inline int count = 0;
};
