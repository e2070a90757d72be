#pragma once

#include <algorithm>

#include "converter/matrix/stock_data.h"

namespace converter {

/// Which elements a kind of matrix stores, and in what order.
enum class Packing {
    kFull,       ///< Every element, by rows.
    kDiagonal,   ///< The diagonal alone.
    kSymmetric,  ///< The lower triangle by rows, which stands for the upper one too.
    kLower,      ///< The lower triangle by rows.
    kUpper,      ///< The upper triangle by columns: the very storage of its transpose.
};

/// The indices from `begin` up to, but without, `end`.
struct IndexRange {
    int begin;
    int end;

    IndexRange overlap(IndexRange other) const { return {std::max(begin, other.begin), std::min(end, other.end)}; }
};

/// Dimensions and packing: all that the loops need to know to serve every kind of matrix.
struct MatrixShape {
    static constexpr int kNotStored = -1;

    Packing packing = Packing::kFull;
    int rows = 0;
    int cols = 0;

    static int triangle(int n) { return n * (n + 1) / 2; }

    /// Whether a storage can hold a matrix of this shape.
    bool is_valid() const {
        return std::min(rows, cols) >= 0 && std::max(rows, cols) <= kMaxElements &&
               (packing == Packing::kFull || rows == cols) && element_count() <= kMaxElements;
    }

    int element_count() const {
        if (packing == Packing::kFull) return rows * cols;
        return packing == Packing::kDiagonal ? rows : triangle(rows);
    }

    bool contains(int i, int j) const { return i >= 0 && i < rows && j >= 0 && j < cols; }

    /// Where the storage keeps an element that the shape contains, or kNotStored.
    int position(int i, int j) const {
        switch (packing) {
            case Packing::kFull: return i * cols + j;
            case Packing::kDiagonal: return i == j ? i : kNotStored;
            case Packing::kSymmetric: return j <= i ? triangle(i) + j : triangle(j) + i;
            case Packing::kLower: return j <= i ? triangle(i) + j : kNotStored;
            case Packing::kUpper: return i <= j ? triangle(j) + i : kNotStored;
        }
        return kNotStored;
    }

    bool is_zero_below_diagonal() const { return packing == Packing::kDiagonal || packing == Packing::kUpper; }
    bool is_zero_above_diagonal() const { return packing == Packing::kDiagonal || packing == Packing::kLower; }

    /// The columns in which row i can differ from zero.
    IndexRange row_extent(int i) const {
        return {is_zero_below_diagonal() ? i : 0, is_zero_above_diagonal() ? i + 1 : cols};
    }

    /// The rows in which column j can differ from zero.
    IndexRange column_extent(int j) const {
        return {is_zero_above_diagonal() ? j : 0, is_zero_below_diagonal() ? j + 1 : rows};
    }

    /// The columns of row i that have a storage element of their own.
    IndexRange stored_columns(int i) const {
        return packing == Packing::kSymmetric ? IndexRange{0, i + 1} : row_extent(i);
    }
};

}  // namespace converter
