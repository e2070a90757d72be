/*
 * Builds the matrices and vectors that the matrix tests work on, compares results within a
 * tolerance, and catches printed output. Literal values go through Generate or a copy into the
 * elements, while random ones come from an engine with a fixed seed. The vector comparison rests
 * on the matrix comparison.
 */
#pragma once

#include <cmath>
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

#include "converter/matrix/matrix.h"

namespace converter {

template <class Kind = CRectMat>
Kind matrix_of(std::initializer_list<std::initializer_list<double>> rows) {
    // The first row sets the number of columns. There must be at least one row, and none may be
    // shorter than the first, since the elements are read without a check.
    Kind result;
    result.Generate(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()),
                    [&](int i, int j) { return rows.begin()[i].begin()[j]; });
    return result;
}

inline CVector vector_of(std::initializer_list<double> elements, Orientation orientation = Orientation::kColumn) {
    CVector result(static_cast<int>(elements.size()), 0.0, orientation);
    std::ranges::copy(elements, result.Elements().begin());
    return result;
}

/// Elements between -1 and 1, the same in every run of a test.
class RandomMatrices {
public:
    template <class Kind = CRectMat>
    Kind matrix(int rows, int cols) {
        Kind result;
        result.Generate(rows, cols, [&](int, int) { return uniform_(engine_); });
        return result;
    }

    /// Diagonally dominant, hence regular, and positive definite if symmetric.
    template <class Kind>
    Kind regular(int n) {
        // For n = 7 the diagonal is at least 8 - 1 = 7, while the six other elements of a row sum
        // to at most 6 in magnitude.
        return matrix<Kind>(n, n) + CDiagMat(n, n + 1.0);
    }

    CVector column(int n) { return matrix(n, 1).Col(0); }

private:
    // Each draw advances this shared engine, so a call inserted into a test changes the values of
    // all later calls on the same object.
    std::mt19937 engine_{7};
    std::uniform_real_distribution<double> uniform_{-1.0, 1.0};
};

inline testing::AssertionResult near(const CRectMat& a, const CRectMat& b, double tolerance = 1e-12) {
    if (a.GetRows() != b.GetRows() || a.GetCols() != b.GetCols()) {
        return testing::AssertionFailure() << "the dimensions differ";
    }
    for (int i = 0; i < a.GetRows(); ++i) {
        for (int j = 0; j < a.GetCols(); ++j) {
            // Stated as "within tolerance, go on" so that a NaN, for which the comparison is
            // false, counts as a difference.
            if (std::abs(a(i, j) - b(i, j)) <= tolerance) continue;
            return testing::AssertionFailure() << a(i, j) << " is not " << b(i, j) << " at " << i << ", " << j;
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult near(const CVector& a, const CVector& b, double tolerance = 1e-12) {
    if (a.GetOrientation() != b.GetOrientation()) return testing::AssertionFailure() << "the orientations differ";
    // Diagonal matrices carry no orientation, which is why it is compared beforehand.
    return near(CDiagMat(a), CDiagMat(b), tolerance);
}

/// What `action` prints on standard output.
template <class Action>
std::string printed_by(Action action) {
    // GoogleTest allows one capture of standard output at a time, so an action must not call
    // printed_by itself.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

}  // namespace converter
