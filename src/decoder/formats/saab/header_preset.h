#pragma once

#include "obs/header.h"

namespace decoder::saab {

/// What the headers of both Saab formats start from: neither names its receiver.
obs::OBSERVATION_HEADER receiver_header();

}  // namespace decoder::saab
