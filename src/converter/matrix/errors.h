#pragma once

#include "platform/export.h"

// A check of the matrix library ends the process, returns a code, or prints a text and goes on. None throws.

namespace converter {

/// What sizing and shape operations return. The hundreds name the class.
enum MatrixCode : int {
    kMatrixOk = 0,

    kStockGetInRange = 100,
    kStockSetInRange = 101,
    kStockSetSize = 102,
    kStockAllocate = 103,
    kStockSwitchElements = 104,

    kVectorInitSize = 200,
    kVectorResize = 201,

    kRectInitCol = 300,
    kRectInitRow = 301,
    kRectInitSize = 302,
    kRectResize = 303,
    kRectSvd = 304,
    kRectSwitchCol = 305,
    kRectSwitchRow = 306,

    kSquareInitSize = 400,
    kSquareResize = 401,

    kTriangInitCol = 500,
    kTriangInitRow = 501,
    kTriangInitSize = 502,
    kTriangResize = 503,
    kTriangSwitchCol = 504,
    kTriangSwitchRow = 505,
    kUpTriangInverse = 510,
    kLowTriangInverse = 520,

    kSymInitCol = 600,
    kSymInitRow = 601,
    kSymInitSize = 602,
    kSymInverse = 603,
    kSymResize = 604,
    kSymSwitchCol = 605,
    kSymSwitchRow = 606,

    kDiagInitCol = 700,
    kDiagInitRow = 701,
    kDiagInitSize = 702,
    kDiagInverse = 703,
    kDiagResize = 704,
    kDiagSwitchCol = 705,
    kDiagSwitchRow = 706,

    kLsqAddObs = 800,
    kLsqAddObsBlock = 801,
    kLsqInit = 803,
    kLsqSolve = 804,
};

/// The magnitude below which the inverses take a pivot or a determinant for zero.
inline constexpr double kSingularLimit = 1e-20;

namespace matrix_detail {

/// Prints "Stop!" and the text on standard output.
PELLANOR_EXPORT void complain(const char* text);

/// Complains and ends the process with status -1. For misuse by the calling code.
[[noreturn]] PELLANOR_EXPORT void stop(const char* text);

inline void require(bool condition, const char* text) {
    if (!condition) stop(text);
}

}  // namespace matrix_detail
}  // namespace converter
