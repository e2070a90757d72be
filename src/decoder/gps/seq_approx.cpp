/*
 * Keeps a least-squares solution and its covariance factors current one observation at a time. An
 * observation or constraint goes through `update`, which predicts its variance, may reject it, has
 * `update_factors` rewrite `u_` and then moves `x_`; `f_` and `g_` carry the intermediate vectors
 * between these steps. Observations, but not constraints, also feed the running sums behind the
 * variance factors. The full covariance is rebuilt from the factors only when asked for, and a
 * flag marks it stale after a change.
 */
#include "decoder/gps/seq_approx.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace decoder {
namespace {

// Large enough that the first strict observation with coefficient 1 passes with a residual up to
// about 1e47.
constexpr double kUninformedVariance = 1e90;
constexpr double kMinVariance = 1e-200;
// Values at or below this count as zero in divisions, so an exactly known unknown gives no
// infinities.
constexpr double kTiny = 1e-100;

// An observation is rejected when its squared residual exceeds its predicted variance by such a factor.
constexpr double kStrictFactor = 1e4;
constexpr double kLenientFactor = 1e20;
constexpr double kConstraintFactor = 1e100;

double reciprocal(double value) {
    return value > kTiny ? 1 / value : 0;
}

}  // namespace

SeqApprox::SeqApprox(int max_unknowns, int unknowns)
    : max_unknowns_(max_unknowns), unknowns_(unknowns == 0 ? max_unknowns : unknowns), covariance_(max_unknowns) {
    require(unknowns <= max_unknowns, "unkn <= munkn");
    require(unknowns_ > 0, "unkn > 0");
    for (std::vector<double>* vector : {&atpl_, &atl_, &x_, &f_, &g_}) vector->resize(max_unknowns);
    // The index where the column after the last would start serves as the element count.
    u_.resize(packed_index(0, max_unknowns));
    reset();
}

void SeqApprox::reset() {
    require(unknowns_ <= max_unknowns_ && unknowns_ > 0, "unknowns <= max_unknowns && unknowns > 0");
    // `f_` and `g_` are left alone because `update` clears them itself.
    for (std::vector<double>* vector : {&atpl_, &atl_, &x_, &u_}) std::fill(vector->begin(), vector->end(), 0.0);
    for (int k = 0; k < unknowns_; ++k) u(k, k) = kUninformedVariance;
    observations_ = 0;
    ltpl_ = ltl_ = residual_ = 0;
    covariance_is_current_ = false;
}

void SeqApprox::set_unknowns(int unknowns) {
    require(unknowns > 0, "unkn > 0");
    require(unknowns <= max_unknowns_, "unkn <= max_unknowns");
    unknowns_ = unknowns;
    reset();
}

// Afterwards `reset` and `set_unknowns` throw, since no count of unknowns is allowed any more.
void SeqApprox::destroy() {
    for (std::vector<double>* vector : {&atpl_, &atl_, &x_, &u_, &f_, &g_}) *vector = std::vector<double>();
    covariance_ = symmat(0);
    max_unknowns_ = unknowns_ = observations_ = 0;
}

void SeqApprox::require_size(std::size_t size) const {
    require(size >= static_cast<std::size_t>(unknowns_), "size >= unknowns");
}

std::vector<double> SeqApprox::single_coefficient(int index, double coefficient) const {
    require(index < unknowns_ && index >= 0, "un < unknowns && un >= 0");
    std::vector<double> a(unknowns_);
    a[index] = coefficient;
    return a;
}

bool SeqApprox::add_observation(double l, std::span<const double> a, double variance, bool strict) {
    require_size(a.size());
    return variance >= kMinVariance && add(l, a, variance, strict);
}

bool SeqApprox::add_single(double l, int index, double coefficient, double variance, bool strict) {
    return add(l, single_coefficient(index, coefficient), variance, strict);
}

// Variance 0 makes the constraint exact. With one unknown of D = 1e90, the gain becomes 1 and D
// becomes 0; from then on the predicted variance is 0 and a constraint that leaves any residual is
// rejected.
bool SeqApprox::fix_unknown(int unknown, double value) {
    return update(value, single_coefficient(unknown, 1), 0, kConstraintFactor);
}

bool SeqApprox::fix_unknown(int unknown, double value, std::span<double> gain) {
    require_size(gain.size());
    if (!fix_unknown(unknown, value)) return false;
    // `g_` holds the gain only until the next update overwrites it.
    std::copy_n(g_.begin(), unknowns_, gain.begin());
    return true;
}

bool SeqApprox::add(double l, std::span<const double> a, double variance, bool strict) {
    if (!update(l, a, variance, strict ? kStrictFactor : kLenientFactor)) return false;
    // An exact observation gets weight 0: it is counted and enters the unweighted sums, but not
    // the weighted ones.
    const double weight = variance >= kMinVariance ? 1 / variance : 0;
    ++observations_;
    ltpl_ += weight * l * l;
    ltl_ += l * l;
    for (int k = 0; k < unknowns_; ++k) {
        atpl_[k] += weight * l * a[k];
        atl_[k] += l * a[k];
    }
    return true;
}

bool SeqApprox::update(double l, std::span<const double> a, double variance, double rejection_factor) {
    // `update_factors` accumulates into `g_` from index 0, so elements before `first` must start
    // at zero.
    std::fill(f_.begin(), f_.end(), 0.0);
    std::fill(g_.begin(), g_.end(), 0.0);
    int first = 0;
    while (first < unknowns_ && a[first] == 0) ++first;
    // Without a non-zero coefficient nothing is learnt about the unknowns, yet the result is true,
    // so `add` still counts the observation.
    if (first == unknowns_) {
        if (variance > kTiny) residual_ = l / variance;
        return true;
    }

    double innovation_variance = variance;
    residual_ = l;
    for (int k = first; k < unknowns_; ++k) {
        f_[k] = a[k];
        for (int i = first; i < k; ++i) f_[k] += u(i, k) * a[i];
        g_[k] = u(k, k) * f_[k];
        innovation_variance += f_[k] * g_[k];
        residual_ -= a[k] * x_[k];
    }
    // Written so that an observation which is no number is rejected too.
    if (!(residual_ * residual_ <= rejection_factor * innovation_variance)) return false;

    // Must come before the scaling: it needs `g_` as D f and leaves the unscaled gain there, also
    // for unknowns before `first`.
    update_factors(first, variance);
    const double scale = reciprocal(innovation_variance);
    for (int k = 0; k < unknowns_; ++k) {
        g_[k] *= scale;
        x_[k] += g_[k] * residual_;
    }
    covariance_is_current_ = false;
    return true;
}

// `alpha` grows from the observation's variance to the full predicted variance, and each D shrinks
// by the ratio of successive values. With D = 4, variance 1 and coefficient 1, `alpha` goes from 1
// to 5 and D becomes 0.8.
void SeqApprox::update_factors(int first, double variance) {
    double alpha = variance;
    for (int k = first; k < unknowns_; ++k) {
        const double previous = alpha;
        alpha += f_[k] * g_[k];
        if (alpha <= kTiny) continue;  // an exact observation that says nothing new about this unknown
        u(k, k) *= previous / alpha;
        const double lambda = f_[k] * reciprocal(previous);
        for (int i = 0; i < k; ++i) {
            // The old element is needed twice: for its own correction, which reads `g_[i]` as the
            // earlier columns left it, and then for the gain.
            const double old = u(i, k);
            u(i, k) = u(k, k) == 0 ? 0 : old - lambda * g_[i];
            g_[i] += old * g_[k];
        }
    }
}

void SeqApprox::update_covariance() {
    if (covariance_is_current_) return;
    covariance_.set_dim(unknowns_);
    const auto unit_upper = [this](int row, int col) { return row == col ? 1 : u(row, col); };
    for (int col = 0; col < unknowns_; ++col) {
        for (int row = 0; row <= col; ++row) {
            double sum = 0;
            // U has an implied diagonal of ones, as D occupies its place. Terms before `col`
            // vanish because U is upper triangular. For two unknowns, P00 = D0 + U01² D1 and P01 =
            // U01 D1.
            for (int k = col; k < unknowns_; ++k) sum += unit_upper(row, k) * u(k, k) * unit_upper(col, k);
            covariance_.element(row, col) = sum;
        }
    }
    covariance_is_current_ = true;
}

void SeqApprox::solution(std::span<double> out) const {
    require_size(out.size());
    std::copy_n(x_.begin(), unknowns_, out.begin());
}

double SeqApprox::solution_norm2() const {
    // Runs over the full array; elements beyond the unknowns in use stay 0 from the last reset.
    return std::inner_product(x_.begin(), x_.end(), x_.begin(), 0.0);
}

double SeqApprox::variances(std::span<double> out) {
    require_size(out.size());
    update_covariance();
    double sum = 0;
    for (int k = 0; k < unknowns_; ++k) {
        out[k] = covariance_.element(k, k);
        sum += out[k];
    }
    return sum;
}

double SeqApprox::std_devs(std::span<double> out) {
    // `out` is left untouched in this case.
    if (observations_ <= unknowns_) return -1;
    const double factor = variance_factor();
    const double sum = factor * variances(out);
    for (double& value : out.first(unknowns_)) {
        require(factor * value >= 0, "s[unkn] >= 0.0");
        value = std::sqrt(factor * value);
    }
    return sum;
}

double SeqApprox::variance_factor() const {
    // Six observations of four unknowns with a weighted sum of 8 give 4, which doubles the
    // standard deviations.
    return observations_ > unknowns_ ? ltpl_ / (observations_ - unknowns_) : 1;
}

double SeqApprox::unweighted_variance_factor() const {
    return observations_ > unknowns_ ? ltl_ / (observations_ - unknowns_) : 0;
}

// Factors the matrix in place, leaving the solution and the sums as they are. A false result
// leaves `u_` partly overwritten.
bool SeqApprox::set_covariance(const symmat& covariance) {
    require(covariance.dim() == unknowns_, "cov.dim() == unknowns");
    covariance_is_current_ = false;
    for (int col = 0; col < unknowns_; ++col) {
        for (int row = 0; row <= col; ++row) u(row, col) = covariance.element(row, col);
    }
    // Works from the last column back, removing each column's share from those before it. For P00
    // = 5, P01 = 2, P11 = 4: D1 = 4, U01 = 0.5 and D0 = 5 - 2 * 0.5 = 4.
    for (int col = unknowns_ - 1; col >= 0; --col) {
        if (u(col, col) < 0) return false;
        const double inverse_pivot = reciprocal(u(col, col));
        for (int k = 0; k < col; ++k) {
            const double element = u(k, col);
            u(k, col) = element * inverse_pivot;
            for (int row = 0; row <= k; ++row) u(row, k) -= element * u(row, col);
        }
    }
    return true;
}

void SeqApprox::get_covariance(symmat& covariance) {
    update_covariance();
    covariance.set_dim(unknowns_);
    for (int col = 0; col < unknowns_; ++col) {
        for (int row = 0; row <= col; ++row) covariance.element(row, col) = covariance_.element(row, col);
    }
}

}  // namespace decoder
