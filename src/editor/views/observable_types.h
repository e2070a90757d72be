#pragma once

#include <array>
#include <cstdint>

#include <QStringList>

#include "obs/header.h"

/// How the type codes of a header's observables are named.
namespace editor {

/// The entries of a list that offers the types.
inline QStringList observable_choices() {
    return {" ", "C/A", "P1", "P2", "P1-P2", "GEO", "L2-sqrd", "<unknown>"};
}

/// The codes of those entries; the last stands for every code that has no name.
inline constexpr std::array<std::int8_t, 8> kListedTypes = {
    obs::OBS_NONE, obs::OBS_CA, obs::OBS_P1, obs::OBS_P2, obs::OBS_P1_P2, obs::OBS_GEO, obs::OBS_L2_SQUARED, 5};
inline constexpr int kUnknownTypeIndex = kListedTypes.size() - 1;

constexpr int TypeToIndex(std::int8_t type) {
    int index = 0;
    while (index < kUnknownTypeIndex && kListedTypes[index] != type) ++index;
    return index;
}

constexpr std::int8_t IndexToType(int index) {
    return kListedTypes[index >= 0 && index < kUnknownTypeIndex ? index : kUnknownTypeIndex];
}

/// A column's title, such as "CodeC/A" for the kind "Code".
inline QString observable_title(const QString& kind, std::int8_t type) {
    const int index = TypeToIndex(type);
    return kind + (index == kUnknownTypeIndex ? "Unknown" : observable_choices().at(index).trimmed());
}

}  // namespace editor
