#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace io {

/// Fills the blank `field` as printf's "%W.3f" does, with W its size, but many times faster. False, with the field left
/// blank, when the text would be wider or the value is not finite.
bool print_thousandths(std::span<char> field, double value);

/// Appends `value` as printf's "%Wld" does, W being `width`, or as "%0Wld" with a `pad` of '0'; wider when it must be.
void append_integer(std::string& text, long value, std::size_t width, char pad = ' ');

}  // namespace io
