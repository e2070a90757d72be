#pragma once

#include <stdexcept>

namespace decoder {

/// A precondition that holds in every build. It throws rather than aborts: the process belongs to the host.
inline void require(bool holds, const char* condition) {
    if (!holds) throw std::logic_error(condition);
}

}  // namespace decoder
