#pragma once

// The whole interface of libMorbel106.so. The headers below src/base that are not named here are its own affair.
#include "base/library/dll.h"
#include "base/options/command_line.h"
#include "base/paths/list_entry.h"
#include "base/paths/path_manager.h"
#include "base/time/date_text.h"
#include "base/time/gps_time.h"
#include "base/units/angle.h"
#include "base/units/length.h"
