/*
 * Factors a square matrix into one matrix that holds both triangular factors, and derives the
 * determinant, the inverse and the solution of A·X = B from it. `lu` works on a full copy, so
 * packed kinds take the same path and the source stays unchanged. Decomposition keeps the factors
 * together with their row exchanges and parity, and `inv` and SolveAXEqualToB test its determinant
 * before they solve column by column.
 */
#include "converter/matrix/square_mat.h"

#include <algorithm>
#include <cmath>

namespace converter {

using matrix_detail::require;

namespace {

constexpr double kZeroPivotStandIn = 1e-30;
constexpr const char* kSingularText = "Error in CSquareMat::inv";

/// One over the largest magnitude of each row, so that the choice of pivots does not depend on the rows' units.
std::vector<double> row_scales(const CSquareMat& a) {
    std::vector<double> scales(a.GetOrder());
    for (int i = 0; i < a.GetOrder(); ++i) {
        double largest = 0.0;
        for (int j = 0; j < a.GetOrder(); ++j) largest = std::max(largest, std::abs(a(i, j)));
        scales[i] = 1.0 / largest;
    }
    return scales;
}

// Runs top down, because row i uses the entries w(k, j) above it in their reduced form. Entries on
// and above the diagonal are then final; those below still wait for the division by the pivot.
void reduce_column(CSquareMat& w, int j) {
    for (int i = 0; i < w.GetOrder(); ++i) {
        double rest = w(i, j);
        for (int k = 0; k < std::min(i, j); ++k) rest -= w(i, k) * w(k, j);
        w(i, j) = rest;
    }
}

/// A later row wins a tie.
int pivot_row(const CSquareMat& w, const std::vector<double>& scales, int j) {
    int pivot = j;
    double best = 0.0;
    for (int i = j; i < w.GetOrder(); ++i) {
        const double candidate = scales[i] * std::abs(w(i, j));
        // With finite scales a column of zeros ties at 0.0 throughout, so the last row is chosen.
        // A NaN fails the comparison and is passed over.
        if (candidate >= best) {
            best = candidate;
            pivot = i;
        }
    }
    return pivot;
}

struct Decomposition {
    explicit Decomposition(const CSquareMat& a) : factors(a.lu(indx, parity)), refused(a.GetOrder() != order()) {}

    int order() const { return factors.GetOrder(); }
    double det() const { return refused ? 0.0 : parity * matrix_detail::diagonal_product(factors); }
    // A NaN determinant also fails this comparison and counts as singular.
    bool is_regular() const { return std::abs(det()) >= kSingularLimit; }

    CSquareMat solve(const CSquareMat& b) const {
        CSquareMat x(order());
        for (int j = 0; j < order(); ++j) x.InitCol(factors.LuSolve(indx, b.Col(j)), j);
        return x;
    }

    // Must stay declared before `factors`, as must `parity`: `lu` writes to both while `factors`
    // is initialized. `refused` comes last because it reads the order of `factors`.
    std::vector<int> indx;
    double parity = 1.0;
    CSquareMat factors;
    bool refused;
};

}  // namespace

double matrix_detail::diagonal_product(const CSquareMat& a) {
    double product = 1.0;
    for (int i = 0; i < a.GetOrder(); ++i) product *= a.ValueOrZero(i, i);
    return product;
}

MatrixCode CSquareMat::InitSize(int rows, int cols) {
    return rows == cols && CRectMat::InitSize(rows, cols) == kMatrixOk ? kMatrixOk : kSquareInitSize;
}

MatrixCode CSquareMat::Resize(int n, double value) {
    return CRectMat::Resize(n, n, value, false) == kMatrixOk ? kMatrixOk : kSquareResize;
}

CSquareMat CSquareMat::Transpose() const {
    return CRectMat::Transpose().ToSquare();
}

void CSquareMat::t(CSquareMat* target) const {
    require(target != nullptr && target->GetOrder() == GetOrder(), "Error in CSquareMat::operator t(*p)");
    *target = CRectMat::Transpose();
}

double CSquareMat::Trace() const {
    double sum = 0.0;
    for (int i = 0; i < GetOrder(); ++i) sum += ValueOrZero(i, i);
    return sum;
}

bool CSquareMat::HasZeroRow() const {
    for (int i = 0; i < GetOrder(); ++i) {
        int j = 0;
        while (j < GetOrder() && ValueOrZero(i, j) == 0.0) ++j;
        if (j == GetOrder()) return true;
    }
    return false;
}

CSquareMat CSquareMat::lu(std::vector<int>& indx, double& parity) const {
    CSquareMat w;
    parity = 1.0;
    if (HasZeroRow()) {
        matrix_detail::complain("Error in lu");
    } else {
        w.Generate(GetOrder(), GetOrder(), [&](int i, int j) { return ValueOrZero(i, j); });
    }
    const int n = w.GetOrder();
    std::vector<double> scales = row_scales(w);
    indx.resize(n);
    for (int j = 0; j < n; ++j) {
        reduce_column(w, j);
        indx[j] = pivot_row(w, scales, j);
        if (indx[j] != j) {
            w.SwitchRow(j, indx[j]);
            parity = -parity;
            // Row j has moved down and takes its scale along. The scale it replaces is not needed
            // again, since later searches start below row j.
            scales[indx[j]] = scales[j];
        }
        // For rows (1, 2) and (2, 4) the scaled candidates tie at 0.5, the rows change places, and
        // the second pivot is 2 - 0.5 · 4 = 0. It becomes 1e-30, so the determinant is -2e-30 and
        // not 0.
        if (w(j, j) == 0.0) w(j, j) = kZeroPivotStandIn;
        const double reciprocal = 1.0 / w(j, j);
        for (int i = j + 1; i < n; ++i) w(i, j) *= reciprocal;
    }
    return w;
}

CVector CSquareMat::LuSolve(const std::vector<int>& indx, const CVector& b) const {
    const int n = GetOrder();
    if (b.GetSize() != n || std::ssize(indx) < n) return {};
    auto x = matrix_detail::tight_copy<CVector>(b);
    // Until a nonzero element turns up the inner loop is empty, which saves work for the unit
    // vectors that `inv` passes.
    int first_nonzero = n;
    for (int i = 0; i < n; ++i) {
        if (x.SwitchElements(i, indx[i]) != kMatrixOk) return {};
        for (int j = first_nonzero; j < i; ++j) x[i] -= ValueOrZero(i, j) * x[j];
        if (x[i] != 0.0) first_nonzero = std::min(first_nonzero, i);
    }
    // The forward pass did not divide, because the lower factor has an implied diagonal of ones;
    // the stored diagonal belongs to the upper factor.
    for (int i = n - 1; i >= 0; --i) {
        for (int j = i + 1; j < n; ++j) x[i] -= ValueOrZero(i, j) * x[j];
        x[i] /= ValueOrZero(i, i);
    }
    return x;
}

double CSquareMat::Det() const {
    return Decomposition(*this).det();
}

CSquareMat CSquareMat::inv() const {
    const Decomposition decomposition(*this);
    if (!decomposition.is_regular()) {
        matrix_detail::complain(kSingularText);
        return {};
    }
    CSquareMat identity;
    identity.Generate(GetOrder(), GetOrder(), [](int i, int j) { return i == j ? 1.0 : 0.0; });
    return decomposition.solve(identity);
}

CSquareMat CSquareMat::SolveAXEqualToB(const CSquareMat& b) const {
    require(b.GetRows() == GetOrder(), "Error in CSquareMat::SolveAXEqualToB");
    const Decomposition decomposition(*this);
    require(decomposition.is_regular(), kSingularText);
    return decomposition.solve(b);
}

}  // namespace converter
