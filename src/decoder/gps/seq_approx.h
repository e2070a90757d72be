#pragma once

#include <span>
#include <vector>

#include "decoder/gps/symmat.h"

namespace decoder {

class Estimator {
public:
    virtual ~Estimator() = default;
};

/// Sequential least squares: each observation updates the solution at once, by Bierman's U-D measurement update
/// (Factorization Methods for Discrete Sequential Estimation, 1977). The covariance is kept as P = U D U^T.
///
/// Every span has an element for each unknown. A broken precondition throws std::logic_error.
class SeqApprox : public Estimator {
public:
    /// With `unknowns` 0, all `max_unknowns` are in use.
    explicit SeqApprox(int max_unknowns, int unknowns = 0);

    /// Forgets all observations: the solution is 0, and nothing is known about it.
    void reset();

    /// Also resets, since the old factors mean nothing for other unknowns.
    void set_unknowns(int unknowns);

    /// Frees the arrays. The object has no unknowns afterwards.
    void destroy();

    /// Adds the observation `l = a . x`. False, with nothing changed, for a variance below 1e-200 and for a residual
    /// beyond 100 (strict) or 1e10 times its predicted standard deviation.
    bool add_observation(double l, std::span<const double> a, double variance, bool strict);

    /// Adds `l = coefficient * x[index]`, with no lower limit on the variance.
    bool add_single(double l, int index, double coefficient, double variance, bool strict);

    /// Constrains an unknown to a value. This is not counted as an observation.
    bool fix_unknown(int unknown, double value);

    /// The same, which also gives how far each unknown moves for a unit change of the value.
    bool fix_unknown(int unknown, double value, std::span<double> gain);

    void solution(std::span<double> out) const;
    double solution_norm2() const;

    /// The diagonal of the covariance; the result is its sum.
    double variances(std::span<double> out);

    /// Standard deviations scaled by `variance_factor`; the result is the sum of their squares, or -1 without
    /// redundancy.
    double std_devs(std::span<double> out);

    /// The sum of l^2 / variance for each redundant observation; 1 without redundancy.
    double variance_factor() const;

    /// The sum of l^2 for each redundant observation; 0 without redundancy.
    double unweighted_variance_factor() const;

    /// False when the matrix is not positive semi-definite.
    bool set_covariance(const symmat& covariance);
    void get_covariance(symmat& covariance);

    int unknowns() const { return unknowns_; }
    int observations() const { return observations_; }

    /// Of the last observation before it was applied, whether it was accepted or not.
    double residual() const { return residual_; }

    /// The sums of `l * a / variance` and of `l * a` over the accepted observations.
    std::span<const double> atpl() const { return std::span(atpl_).first(unknowns_); }
    std::span<const double> atl() const { return std::span(atl_).first(unknowns_); }

private:
    double& u(int row, int col) { return u_[packed_index(row, col)]; }
    void require_size(std::size_t size) const;
    std::vector<double> single_coefficient(int index, double coefficient) const;
    bool add(double l, std::span<const double> a, double variance, bool strict);
    bool update(double l, std::span<const double> a, double variance, double rejection_factor);
    void update_factors(int first, double variance);
    void update_covariance();

    int max_unknowns_;
    int unknowns_;
    int observations_ = 0;
    double ltpl_ = 0;
    double ltl_ = 0;
    double residual_ = 0;
    std::vector<double> atpl_;
    std::vector<double> atl_;
    std::vector<double> u_;  ///< packed: U above the diagonal and D on it
    std::vector<double> x_;
    std::vector<double> f_;  ///< U^T a
    std::vector<double> g_;  ///< D f, which the update turns into the gain
    symmat covariance_;
    bool covariance_is_current_ = false;
};

}  // namespace decoder
