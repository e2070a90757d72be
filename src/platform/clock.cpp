#include "platform/clock.h"

namespace platform {

std::int64_t unix_time() {
    return std::time(nullptr);
}

std::tm local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

}  // namespace platform
