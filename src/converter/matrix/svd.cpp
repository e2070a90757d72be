// The singular value decomposition after Golub and Reinsch (Numerische Mathematik 14, 1970), and what rests on it.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "converter/matrix/products.h"

namespace converter {
namespace {

constexpr int kMaxIterations = 30;

/// sqrt(a² + b²) without overflow, and with the same bits whatever the C library.
double hypotenuse(double a, double b) {
    const double larger = std::abs(a) > std::abs(b) ? std::abs(a) : std::abs(b);
    const double smaller = std::abs(a) > std::abs(b) ? std::abs(b) : std::abs(a);
    if (larger == 0.0) return 0.0;
    const double ratio = smaller / larger;
    return larger * std::sqrt(1.0 + ratio * ratio);
}

double with_sign_of(double magnitude, double sign) {
    return sign >= 0.0 ? magnitude : -magnitude;
}

/// The elements of a full matrix, or of its transpose, without the checks of CRectMat.
struct Grid {
    explicit Grid(CRectMat& matrix) : elements(matrix.Elements()), rows(matrix.GetRows()), cols(matrix.GetCols()) {}

    double& operator()(int i, int j) const { return elements[i * row_step + j * column_step]; }

    Grid transposed() const {
        Grid other = *this;
        std::swap(other.rows, other.cols);
        std::swap(other.row_step, other.column_step);
        return other;
    }

    /// The scalar product of columns a and b from row `first` down.
    double dot(int first, int a, int b) const {
        double sum = 0.0;
        for (int k = first; k < rows; ++k) sum += (*this)(k, a) * (*this)(k, b);
        return sum;
    }

    void add_column(int first, int from, double factor, int to) const {
        for (int k = first; k < rows; ++k) (*this)(k, to) += factor * (*this)(k, from);
    }

    void scale_column(int first, int j, double factor) const {
        for (int k = first; k < rows; ++k) (*this)(k, j) *= factor;
    }

    /// A Givens rotation of columns a and b.
    void rotate(int a, int b, double cosine, double sine) const {
        for (int k = 0; k < rows; ++k) {
            const double x = (*this)(k, a);
            const double y = (*this)(k, b);
            (*this)(k, a) = x * cosine + y * sine;
            (*this)(k, b) = y * cosine - x * sine;
        }
    }

    std::span<double> elements;
    int rows;
    int cols;
    int row_step = cols;
    int column_step = 1;
};

/// Applies to the later columns the Householder reflection that clears column j below row `first`, and leaves the
/// reflection's vector in that column. Returns the one element that remains of it.
double reflect(const Grid& a, int first, int j) {
    if (j >= a.cols) return 0.0;
    double scale = 0.0;
    for (int k = first; k < a.rows; ++k) scale += std::abs(a(k, j));
    if (scale == 0.0) return 0.0;

    for (int k = first; k < a.rows; ++k) a(k, j) /= scale;
    const double squares = a.dot(first, j, j);
    const double head = a(first, j);
    const double remainder = -with_sign_of(std::sqrt(squares), head);
    const double divisor = head * remainder - squares;
    a(first, j) = head - remainder;
    for (int later = j + 1; later < a.cols; ++later) a.add_column(first, j, a.dot(first, j, later) / divisor, later);
    a.scale_column(first, j, scale);
    return scale * remainder;
}

class GolubReinsch {
public:
    /// `u` holds the matrix to decompose and `v` zeros.
    GolubReinsch(CRectMat& u, CDiagMat& w, CSquareMat& v) : u_(u), v_(v), w_(w.Elements()), e_(w_.size()) {}

    bool run() {
        bidiagonalise();
        accumulate_right();
        accumulate_left();
        for (int k = u_.cols - 1; k >= 0; --k) {
            if (!converge(k)) return false;
        }
        return true;
    }

private:
    void bidiagonalise() {
        for (int i = 0; i < u_.cols; ++i) {
            w_[i] = reflect(u_, i, i);
            if (i + 1 < u_.cols) e_[i + 1] = reflect(u_.transposed(), i + 1, i);
            norm_ = std::max(norm_, std::abs(w_[i]) + std::abs(e_[i]));
        }
    }

    void accumulate_right() {
        const int n = u_.cols;
        for (int i = n - 1; i >= 0; --i) {
            const int next = i + 1;
            if (next < n && e_[next] != 0.0) {
                // Two divisions, since the product of the divisors may underflow.
                for (int k = next; k < n; ++k) v_(k, i) = u_(i, k) / u_(i, next) / e_[next];
                for (int j = next; j < n; ++j) {
                    double sum = 0.0;
                    for (int k = next; k < n; ++k) sum += u_(i, k) * v_(k, j);
                    v_.add_column(next, i, sum, j);
                }
                for (int k = next; k < n; ++k) v_(k, i) = 0.0;
            }
            v_(i, i) = 1.0;
        }
    }

    void accumulate_left() {
        for (int i = std::min(u_.rows, u_.cols) - 1; i >= 0; --i) {
            for (int j = i + 1; j < u_.cols; ++j) u_(i, j) = 0.0;
            if (w_[i] == 0.0) {
                for (int k = i; k < u_.rows; ++k) u_(k, i) = 0.0;
            } else {
                const double reciprocal = 1.0 / w_[i];
                for (int j = i + 1; j < u_.cols; ++j) {
                    u_.add_column(i, i, u_.dot(i + 1, i, j) / u_(i, i) * reciprocal, j);
                }
                u_.scale_column(i, i, reciprocal);
            }
            u_(i, i) += 1.0;
        }
    }

    bool is_negligible(double value) const { return std::abs(value) + norm_ == norm_; }

    /// Iterates until w(k) stands alone.
    bool converge(int k) {
        for (int iteration = 1;; ++iteration) {
            const int first = split(k);
            if (first == k) break;
            if (iteration == kMaxIterations) return false;
            sweep(first, k);
        }
        if (w_[k] < 0.0) {
            w_[k] = -w_[k];
            v_.scale_column(0, k, -1.0);
        }
        return true;
    }

    /// Where the unreduced block that ends at `last` begins.
    int split(int last) {
        for (int first = last; first > 0; --first) {
            if (is_negligible(e_[first])) return first;
            if (is_negligible(w_[first - 1])) {
                cancel(first, last);
                return first;
            }
        }
        return 0;
    }

    /// Rotates e(first) away, the diagonal element before it being negligible.
    void cancel(int first, int last) {
        double cosine = 0.0;
        double sine = 1.0;
        for (int i = first; i <= last; ++i) {
            const double bulge = sine * e_[i];
            e_[i] *= cosine;
            if (is_negligible(bulge)) break;
            const double length = hypotenuse(bulge, w_[i]);
            cosine = w_[i] / length;
            sine = -bulge / length;
            w_[i] = length;
            u_.rotate(first - 1, i, cosine, sine);
        }
    }

    /// The first element of the block's QR step, shifted by an eigenvalue of its bottom 2 × 2 minor.
    double shifted_start(int first, int last) const {
        const double x = w_[first];
        const double y = w_[last - 1];
        const double z = w_[last];
        const double g = e_[last - 1];
        const double h = e_[last];
        const double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
        return ((x - z) * (x + z) + h * (y / (f + with_sign_of(hypotenuse(f, 1.0), f)) - h)) / x;
    }

    /// One implicit QR step, which chases a bulge down the block.
    void sweep(int first, int last) {
        double lead = shifted_start(first, last);
        double diagonal = w_[first];
        double cosine = 1.0;
        double sine = 1.0;
        for (int j = first; j < last; ++j) {
            const int i = j + 1;
            const double bulge_above = sine * e_[i];
            const double beside = cosine * e_[i];
            e_[j] = hypotenuse(lead, bulge_above);
            cosine = lead / e_[j];
            sine = bulge_above / e_[j];
            v_.rotate(j, i, cosine, sine);

            const double pivot = diagonal * cosine + beside * sine;
            const double upper = beside * cosine - diagonal * sine;
            const double bulge_below = w_[i] * sine;
            const double lower = w_[i] * cosine;
            w_[j] = hypotenuse(pivot, bulge_below);
            if (w_[j] != 0.0) {  // Otherwise any rotation will do.
                cosine = pivot / w_[j];
                sine = bulge_below / w_[j];
            }
            u_.rotate(j, i, cosine, sine);
            lead = cosine * upper + sine * lower;
            diagonal = cosine * lower - sine * upper;
        }
        e_[first] = 0.0;
        e_[last] = lead;
        w_[last] = diagonal;
    }

    Grid u_;
    Grid v_;
    std::span<double> w_;    ///< The diagonal of the bidiagonal form.
    std::vector<double> e_;  ///< Its superdiagonal: e(i) stands above w(i), and e(0) is zero.
    double norm_ = 0.0;
};

struct Factors {
    explicit Factors(const CRectMat& a) : u(a.GetRows(), a.GetCols()), w(a.GetCols()), v(a.GetCols()) {
        if (u.GetCols() != a.GetCols() || v.GetOrder() != a.GetCols()) return;
        u.Generate(a.GetRows(), a.GetCols(), [&](int i, int j) { return a.ValueOrZero(i, j); });
        code = GolubReinsch(u, w, v).run() ? kMatrixOk : kRectSvd;
    }

    /// Nothing when a singular value is too small.
    std::optional<CRectMat> pseudo_inverse() const {
        if (code == kRectResize) return CRectMat();
        CDiagMat reciprocals;
        if (w.Inverse(reciprocals) != kMatrixOk) return std::nullopt;
        return (v * reciprocals) * u.Transpose();
    }

    CRectMat u;
    CDiagMat w;
    CSquareMat v;
    MatrixCode code = kRectResize;
};

bool is_finite(const CStockData& storage) {
    return std::ranges::all_of(storage.Elements(), [](double element) { return std::isfinite(element); });
}

}  // namespace

MatrixCode CRectMat::Svd(CRectMat& u, CDiagMat& w, CSquareMat& v) const {
    const Factors factors(*this);
    if (factors.code == kRectResize) return factors.code;
    u = factors.u;
    w = factors.w;
    v = factors.v;
    return factors.code;
}

double CRectMat::Cond() const {
    const Factors factors(*this);
    const CDiagMat& w = factors.w;
    if (factors.code == kRectResize || w.GetSize() == 0) return std::numeric_limits<double>::quiet_NaN();
    const double smallest = w.Elt(w.IndexOfMin());
    return smallest == 0.0 ? std::numeric_limits<double>::infinity() : w.Elt(w.IndexOfMax()) / smallest;
}

CRectMat CRectMat::PseudoInverse() const {
    const std::optional<CRectMat> inverse = Factors(*this).pseudo_inverse();
    if (!inverse) matrix_detail::stop(matrix_detail::kSquareTimesDiagonalText);
    return *inverse;
}

std::optional<CRectMat> CRectMat::TryPseudoInverse() const {
    const Factors factors(*this);
    if (factors.code != kMatrixOk || !is_finite(factors.w)) return std::nullopt;
    std::optional<CRectMat> inverse = factors.pseudo_inverse();
    if (inverse && !is_finite(*inverse)) inverse.reset();
    return inverse;
}

}  // namespace converter
