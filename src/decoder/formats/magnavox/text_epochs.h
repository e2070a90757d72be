#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "decoder/formats/magnavox/records.h"

namespace decoder::magnavox {

/// Gathers the text records, one for each satellite, into epochs of which at most ten a second are passed on.
class TextEpochs {
public:
    /// Takes the records of an epoch; the first has its time.
    using Sink = std::function<void(std::span<const TextObservation>)>;

    explicit TextEpochs(Sink sink) : sink_(std::move(sink)) {}

    void add(const TextObservation& record);

    /// Passes on what is held at the end of the file.
    void flush();

private:
    bool join(const TextObservation& record);
    void begin_next_epoch();

    Sink sink_;
    std::vector<TextObservation> epoch_;
    /// A record with another time. It is stray if the present epoch goes on after it, and else begins the next.
    std::optional<TextObservation> next_;
    std::optional<std::int64_t> last_passed_on_ms_;  ///< the time of the record that ended the last epoch passed on
};

}  // namespace decoder::magnavox
