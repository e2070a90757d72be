#include "harness.h"

#include <stdexcept>

#include "io/bytes.h"

void fuzz::require(bool condition, const std::string& broken) {
    if (!condition) throw std::logic_error(broken);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const support::ScratchFolder folder;
    fuzz::run(io::as_text({data, size}), folder);
    return 0;
}
