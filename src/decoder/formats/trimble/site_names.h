#pragma once

#include <string>
#include <string_view>

/// Site names have eight characters and are filled up with '_'.
namespace decoder::trimble {

/// The first eight characters of `text` without leading zeros, blanks and underscores: "0042 a" gives "42a_____".
std::string make_site_name(std::string_view text);

/// The last four characters before the filling, for an epoch's site: "ABCDEF__" gives "CDEF", "A_______" "A___".
std::string site_code(std::string_view name);

/// Fills the name up. One that contains "ROVER" and was given out before, since the library was loaded, is counted
/// on in its last letter: "ROVER___", "ROVER__A", ... "ROVER__Z", "ROVER_AA".
std::string claim_site_name(std::string_view name);

}  // namespace decoder::trimble
