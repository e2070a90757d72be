#pragma once

// Every kind of matrix, the vector, and the operators between them.

#include "converter/matrix/products.h"
#include "converter/matrix/sums.h"
