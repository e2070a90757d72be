#pragma once

#include <memory>
#include <string>

#include "converter/fields/field.h"

/// A new field by its number: 0 CField, 1 CFieldLat, 2 CFieldLong, 3 CFieldAlt, 4 CFieldDate, 5 CFieldTime,
/// 6 CFieldXm, 7 CFieldScale, 8 CFieldSkew, 9 CFieldRot, 10 CFieldUser, 11 CFieldElev. Null for any other.
PELLANOR_EXPORT std::unique_ptr<CField> CreateField(int type);

/// The trimmed text that a field of that number shows for the value; empty for any other number.
PELLANOR_EXPORT std::string FormatFieldString(double value, int type);

/// The same into a buffer of 19 characters, which is returned. Any other number leaves it unchanged.
PELLANOR_EXPORT char* FormatFieldText(double value, int type, char* destination);

/// Removes the blanks at both ends, in place, and keeps 19 characters at the most.
PELLANOR_EXPORT char* TrimFieldText(char* text);
