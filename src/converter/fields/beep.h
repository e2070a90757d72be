#pragma once

#include "platform/export.h"

/// Sounds when a field refuses a character or corrects a value. The fields know no toolkit, so they are silent until
/// a hook is set; the field control sets one if there is none.
using FieldBeepHook = void (*)();

PELLANOR_EXPORT void SetFieldBeep(FieldBeepHook hook);
PELLANOR_EXPORT FieldBeepHook GetFieldBeep();
PELLANOR_EXPORT void FieldBeep();
