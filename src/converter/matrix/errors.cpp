/*
 * Prints complaints on standard output; stop then leaves through std::exit, which flushes the
 * printed text.
 */
#include "converter/matrix/errors.h"

#include <cstdio>
#include <cstdlib>

namespace converter::matrix_detail {

void complain(const char* text) {
    std::printf("Stop!\n%s\n", text);
}

void stop(const char* text) {
    complain(text);
    std::exit(-1);
}

}  // namespace converter::matrix_detail
