#pragma once

#include <cstdio>

/// What a caller of the converter may offer through the host services of the AddData that it passes: more observation
/// files, for the epochs that lie beyond all that the header of the file in hand can span, after a run back or on
/// from the last epoch. Without it a run back out there is left out.
class ObservationFiles {
public:
    /// Not one of the host's own: the converter's caller answers it.
    static constexpr int kServiceId = 1000;

    /// A new observation file, empty and open for writing and reading; null when none can be made. The converter
    /// writes it whole, its header last, and leaves it open. It stays the caller's, who finishes it as the file before.
    virtual std::FILE* begin_file() = 0;

protected:
    ~ObservationFiles() = default;
};
