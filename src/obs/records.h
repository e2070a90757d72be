#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "obs/header.h"

/// The three kinds of record that follow the header. Their `write` is false when a write is short.
namespace obs {

/// The most satellites that the reader takes in one epoch, whatever the header's channels.
inline constexpr int kMaxCapacity = 42;
inline constexpr int kMinCapacity = 12;

// Values of a slot's flag bytes.
inline constexpr std::uint8_t kLossOfLock = 0x01;
inline constexpr std::uint8_t kHalfWavelength = 0x02;
inline constexpr std::uint8_t kNoPhase = 0xFF;

/// One satellite of an epoch. Only as many values of each kind as the header counts are stored.
struct ObsSlot {
    std::uint8_t satellite = 0;                         ///< 1 to 64: the low byte of the satellite id
    std::uint8_t channel = 0;                           ///< its high byte
    std::array<double, kMaxObservables> code{};         ///< m
    std::array<double, kMaxObservables> carrier{};      ///< cycles
    std::array<float, kMaxObservables> doppler{};       ///< Hz
    std::array<std::uint8_t, kMaxObservables> snr{};    ///< for each carrier; 0 is unknown
    std::array<std::uint8_t, kMaxObservables> flags{};  ///< for each carrier

    bool operator==(const ObsSlot&) const = default;
};

/// How many values of each kind a slot stores.
struct SlotLayout {
    SlotLayout() = default;
    explicit SlotLayout(const OBSERVATION_HEADER& header);

    static constexpr int kMaxSize = 2 + 22 * kMaxObservables;

    /// Bytes of a slot in the file.
    int size() const { return 2 + 8 * num_code + 10 * num_carrier + 4 * num_doppler; }

    /// Whether the reader accepts the slot: a satellite from 1 to 64 and finite values. Every slot of every epoch is
    /// checked several times on its way: inlined whole into a loop over slots, the check keeps the counts and its
    /// constants in registers, and has no loop of its own.
    [[gnu::always_inline]] bool accepts(const ObsSlot& slot) const {
        return is_satellite(slot.satellite) && all_finite(slot.code, num_code) &&
               all_finite(slot.carrier, num_carrier) && all_finite(slot.doppler, num_doppler);
    }

    bool operator==(const SlotLayout&) const = default;

    int num_code = 0;
    int num_carrier = 0;
    int num_doppler = 0;

private:
    /// Of the first `count` values.
    template <class T>
    [[gnu::always_inline]] static bool all_finite(const std::array<T, kMaxObservables>& values, int count) {
        return all_finite(values, count, std::make_index_sequence<kMaxObservables>());
    }
    template <class T, std::size_t... I>
    [[gnu::always_inline]] static bool all_finite(const std::array<T, kMaxObservables>& values, int count,
                                                  std::index_sequence<I...> /*indices*/) {
        return ((static_cast<int>(I) >= count || std::isfinite(values[I])) && ...);
    }
};

/// "OR": the observations of one epoch.
struct ObsRecord {
    static constexpr int kHeadSize = 18;

    ObsRecord() = default;
    /// An empty epoch with the header's layout and capacity.
    explicit ObsRecord(const OBSERVATION_HEADER& header);

    int num_sats() const { return static_cast<int>(slots.size()); }

    /// Appends a cleared slot. A number that no byte holds becomes 0, which is no satellite.
    ObsSlot& add(int satellite);

    /// Leaves out the slots that the reader would reject, each later slot of a satellite that an earlier one holds,
    /// and those beyond the 42nd.
    void drop_unreadable_slots();

    /// Also false, with nothing written, for an epoch without satellites or with more than 64.
    [[nodiscard]] bool write(std::FILE* file) const;

    bool operator==(const ObsRecord&) const = default;

    SlotLayout layout;
    int capacity = 0;  ///< the most satellites that reading into this record takes
    double time = 0;   ///< seconds of the header's week
    FixedText<5> site;
    std::vector<ObsSlot> slots;
};

/// What navigation and event records have in common.
struct ObsBody {
    double ref_time = 0;  ///< seconds of week

    bool operator==(const ObsBody&) const = default;
};

/// "NR": a position that the receiver computed.
struct NavRecord : ObsBody {
    static constexpr std::uint16_t kSize = 44;

    [[nodiscard]] bool write(std::FILE* file) const;
    bool operator==(const NavRecord&) const = default;

    std::uint16_t length = kSize;  ///< stored as it stands; the reader does not test it
    Xyz xyz{};
    float recv_clock_error = 0;  ///< s
    std::int16_t hdop = 0;       ///< in hundredths
    std::int16_t vdop = 0;       ///< in hundredths
};

enum EventType : std::uint16_t {
    EVENT_EXTERN = 0,
    EVENT_RECV_TIME_ADJ = 1,
    EVENT_MANUAL = 2,
    EVENT_COMMENT = 3,
    EVENT_RS323 = 4,
    EVENT_NEW_POINT_OLD = 5,  ///< with a 4-character point number; the reader turns it into EVENT_NEW_POINT
    EVENT_NEW_POINT = 6,
};

/// "ER": something that happened during the survey.
struct EventRecord : ObsBody {
    static constexpr int kHeadSize = 14;
    static constexpr std::size_t kMaxComment = 254;

    bool is_point() const { return event_type == EVENT_NEW_POINT || event_type == EVENT_NEW_POINT_OLD; }

    /// Bytes of a record of this kind before its comment.
    int fixed_size() const;

    /// Bytes that `write` writes.
    int length() const;

    /// Cuts a comment to 254 characters. Also false, with nothing written, for a kind above 6.
    [[nodiscard]] bool write(std::FILE* file) const;

    bool operator==(const EventRecord&) const = default;

    EventType event_type = EVENT_EXTERN;
    std::uint16_t event_num = 0;  ///< of the kinds that are neither a comment nor a point
    std::string comment;          ///< of a comment or a point

    // Of a point.
    std::int16_t init_type = 0;  ///< 0 normal, 1 known baseline, 2 new initialisation, 3 very short fixed baseline
    FixedText<17> point_number;
    FixedText<17> point_code;
    FixedText<16> point_info;
    Hen hen{};
};

/// Takes records in file order.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void write(const ObsRecord& epoch) = 0;
    virtual void write(const NavRecord& position) = 0;
    virtual void write(const EventRecord& event) = 0;

    /// A run of epochs that goes back in time begins at `time`: the sink begins a new file for it. Only an
    /// EpochSequencer made for a recording's files calls it.
    virtual void begin_run_back(double /*time*/) {}
    /// Whether the present file can take an epoch at `time`; one that it cannot would begin a file of its own.
    virtual bool can_take(double /*time*/) const { return true; }
};

}  // namespace obs
