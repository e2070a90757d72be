#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <vector>

#include "converter/matrix/errors.h"

namespace converter {

/// The most elements that a storage holds, and the largest dimension. Beyond it a constructor or an operator gives an
/// empty object, and a sizing operation returns its code.
inline constexpr int kMaxElements = 32767;

/// The array of doubles in which every matrix and vector keeps its elements. Elements between the size and the
/// capacity stay in place, so growing the size again uncovers them.
class PELLANOR_EXPORT CStockData {
public:
    CStockData() = default;
    explicit CStockData(int n, double value = 0.0);
    /// Takes the source's capacity too, with zeros beyond the size.
    CStockData(const CStockData& source);
    /// Allocates only when the capacity does not suffice.
    CStockData& operator=(const CStockData& source);

    /// Replaces the elements by n zeros; a refused n leaves the storage empty.
    MatrixCode Allocate(int n);
    /// Changes the size within the capacity.
    MatrixCode SetSize(int n);
    MatrixCode SetSize(int n, double value);
    int GetSize() const { return size_; }
    int GetCapacity() const { return static_cast<int>(data_.size()); }

    /// Fatal out of range.
    double& Elt(int i) { return data_[checked(i, "Error in Elt")]; }
    double Elt(int i) const { return data_[checked(i, "Error in Elt")]; }
    /// The elements in use, in storage order.
    std::span<double> Elements() { return {data_.data(), static_cast<std::size_t>(size_)}; }
    std::span<const double> Elements() const { return {data_.data(), static_cast<std::size_t>(size_)}; }

    /// Copies all of `source` in, from element `start` on.
    MatrixCode SetInRange(int start, const CStockData& source);
    /// Fills `target`, which keeps its size, from element `start` on.
    MatrixCode GetInRange(int start, CStockData& target) const;
    MatrixCode SwitchElements(int i, int j);
    void Fill(double value);
    void Zero() { Fill(0.0); }

    /// A tie goes to the lowest index; an empty storage gives 0.
    int IndexOfMax() const;
    int IndexOfMin() const;
    int IndexOfMaxAbs() const;
    int IndexOfMinAbs() const;

    /// Fatal when the sizes differ.
    CStockData operator+(const CStockData& other) const;
    CStockData operator-(const CStockData& other) const;
    CStockData& operator+=(const CStockData& other);
    CStockData& operator-=(const CStockData& other);

    /// Bit for bit: 0.0 and -0.0 differ.
    bool operator==(const CStockData& other) const;

protected:
    static bool in_range(int i, int count) { return i >= 0 && i < count; }
    static bool is_valid_size(int n) { return n >= 0 && n <= kMaxElements; }

    int checked(int i, const char* fatal_text) const {
        matrix_detail::require(in_range(i, size_), fatal_text);
        return i;
    }

    void add(const CStockData& other, double sign, const char* fatal_text);

private:
    std::vector<double> data_;  ///< As long as the capacity.
    int size_ = 0;
};

namespace matrix_detail {

/// A copy without spare capacity, which is what every operator returns.
template <class Result, class Source>
Result tight_copy(const Source& source) {
    Result result;
    result = source;
    return result;
}

}  // namespace matrix_detail

/// A storage, a vector or a matrix of any kind. Scaling keeps the kind, the shape and the orientation.
template <class T>
concept Stored = std::derived_from<T, CStockData>;

template <Stored T>
T& operator*=(T& a, double factor) {
    for (double& element : a.Elements()) element *= factor;
    return a;
}

template <Stored T>
T& operator/=(T& a, double divisor) {
    for (double& element : a.Elements()) element /= divisor;
    return a;
}

template <Stored T>
T operator*(const T& a, double factor) {
    T result = matrix_detail::tight_copy<T>(a);
    result *= factor;
    return result;
}

template <Stored T>
T operator*(double factor, const T& a) {
    return a * factor;
}

template <Stored T>
T operator/(const T& a, double divisor) {
    T result = matrix_detail::tight_copy<T>(a);
    result /= divisor;
    return result;
}

template <Stored T>
T operator-(const T& a) {
    return a * -1.0;
}

}  // namespace converter
