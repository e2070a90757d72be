#pragma once

namespace decoder {

/// The texts of a result code: null for success, for the user's abort and for unknown codes.
struct ResultTexts {
    const char* message = nullptr;  ///< for the host's message sink
    const char* log = nullptr;      ///< for "error.tmp"
};

ResultTexts result_texts(int result);

}  // namespace decoder
