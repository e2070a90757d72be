#pragma once

#include <span>

namespace io {

/// Fills `field` as printf's "%W.3f" does, with W its size, but many times faster. False, with the field blank,
/// when the text would be wider or the value is not finite.
bool print_thousandths(std::span<char> field, double value);

}  // namespace io
