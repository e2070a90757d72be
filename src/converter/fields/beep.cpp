/*
 * Keeps one hook for the whole process, which FieldBeep calls if set.
 */
#include "converter/fields/beep.h"

namespace {

FieldBeepHook beep_hook = nullptr;

}  // namespace

void SetFieldBeep(FieldBeepHook hook) {
    beep_hook = hook;
}

FieldBeepHook GetFieldBeep() {
    return beep_hook;
}

void FieldBeep() {
    if (beep_hook != nullptr) beep_hook();
}
