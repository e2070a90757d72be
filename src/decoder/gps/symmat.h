#pragma once

#include <algorithm>
#include <vector>

#include "decoder/gps/require.h"

namespace decoder {

/// Where element (row, col) with row <= col lies in an upper triangle that is stored column by column.
constexpr int packed_index(int row, int col) {
    return row + col * (col + 1) / 2;
}

/// A symmetric matrix, packed so that (row, col) and (col, row) are one element. Indices start at 0.
class symmat {
public:
    /// Zeros, with the dimension `maxn`.
    explicit symmat(int maxn) : maxn_(maxn), n_(maxn), packed_(packed_index(0, std::max(maxn, 0))) {}

    int dim() const { return n_; }

    void set_dim(int n0) {
        require(n0 <= maxn_, "n0 <= maxn");
        n_ = n0;
    }

    double& element(int row, int col) { return packed_[index(row, col)]; }
    double element(int row, int col) const { return packed_[index(row, col)]; }

private:
    int index(int row, int col) const {
        require(row >= 0 && row < n_ && col >= 0 && col < n_, "row >= 0 && row < n && col >= 0 && col < n");
        return packed_index(std::min(row, col), std::max(row, col));
    }

    int maxn_;
    int n_;
    std::vector<double> packed_;
};

}  // namespace decoder
