#pragma once

#include <cstddef>
#include <cstdint>

// What the host program hands to the decoder library. The host owns all of it.

/// Takes a printf-like text whose first word is a command, such as "progress".
using HostCallback = int (*)(const char* format, ...);

/// Non-zero when the user wants the run to stop.
using AbortCallback = int (*)();

/// `fraction` runs from 0 to 1.
using ProgressCallback = void (*)(double fraction, const char* text);

// The three interfaces are called by the position of their virtual operations, so the operations that only the
// host uses keep their places and no destructor may come before them.

class HostServices {
public:
    /// The interface with that id, or null.
    virtual void* get_service(int id) = 0;

protected:
    ~HostServices() = default;
};

class MessageSink {
public:
    static constexpr int kServiceId = 100;
    /// The kinds of `show_message`: a result that failed the job, and data left out of one that goes on.
    static constexpr int kFailure = 0;
    static constexpr int kWarning = 1;

    virtual void reserved_1() {}
    virtual void reserved_2() {}
    virtual void reserved_3() {}
    virtual void reserved_4() {}
    virtual void reserved_5() {}
    virtual void show_message(int kind, const char* text) = 0;

protected:
    ~MessageSink() = default;
};

class GpsUtcSink {
public:
    static constexpr int kServiceId = 113;

    virtual void reserved_1() {}
    virtual void reserved_2() {}
    virtual void reserved_3() {}
    virtual void reserved_4() {}
    virtual void reserved_5() {}
    virtual void reserved_6() {}
    virtual void reserved_7() {}
    virtual void reserved_8() {}
    virtual void reserved_9() {}
    virtual void reserved_10() {}
    virtual void reserved_11() {}
    virtual void reserved_12() {}
    virtual void reserved_13() {}
    virtual void reserved_14() {}
    virtual void reserved_15() {}
    virtual void reserved_16() {}
    virtual void reserved_17() {}
    virtual void reserved_18() {}
    virtual void reserved_19() {}
    /// GPS time minus UTC, as a recording states it.
    virtual void set_gps_utc(double seconds) = 0;

protected:
    ~GpsUtcSink() = default;
};

enum HeightType : std::int32_t { HEIGHT_VERTICAL = 0, HEIGHT_SLOPE = 1, HEIGHT_TRUE = 2 };

/// The host's options. Older hosts pass a shorter record, so read it through HostOptions.
#pragma pack(push, 1)
struct AddData {
    std::int32_t size = sizeof(AddData);  ///< valid bytes of the record
    char antenna_type[20] = {};
    char unused[108] = {};
    std::uint8_t site_mode = 0;            ///< Ashtech: 0 as recorded, 1 static, 2 by threshold, 3 a file a site
    std::int32_t kinematic_threshold = 0;  ///< Ashtech site mode 2: percentage of unnamed epochs
    ProgressCallback progress = nullptr;   ///< used instead of the "progress" command
    std::int32_t height_type = HEIGHT_VERTICAL;
    HostServices* host = nullptr;
};
#pragma pack(pop)

static_assert(offsetof(AddData, site_mode) == 132 && offsetof(AddData, progress) == 137);
static_assert(offsetof(AddData, host) == 141 + sizeof(void*));
