/*
 * Keeps an array whose length is the capacity, and a separate size between 0 and that capacity
 * which marks the elements in use. Comparison, searches and arithmetic look only at elements below
 * the size. Refused sizes and ranges come back as codes, while unequal sizes in a sum are fatal.
 */
#include "converter/matrix/stock_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace converter {
namespace {

/// The first element that no later one beats.
template <class Beats>
int index_of_best(std::span<const double> elements, Beats beats) {
    return static_cast<int>(std::min_element(elements.begin(), elements.end(), beats) - elements.begin());
}

}  // namespace

// `size_` can read the capacity here because `data_` is declared, and so initialized, first.
CStockData::CStockData(int n, double value) : data_(is_valid_size(n) ? n : 0, value), size_(GetCapacity()) {}

CStockData::CStockData(const CStockData& source) : data_(source.data_), size_(source.size_) {
    std::fill(data_.begin() + size_, data_.end(), 0.0);
}

CStockData& CStockData::operator=(const CStockData& source) {
    if (this == &source) return *this;
    // With a capacity of 6 and a source of 4 elements nothing is allocated, and elements 4 and 5
    // keep their old values. A new object has capacity 0 and so gets exactly the source's size, on
    // which tight_copy relies.
    if (GetCapacity() < source.size_) data_.resize(source.size_);
    size_ = source.size_;
    std::copy_n(source.data_.begin(), size_, data_.begin());
    return *this;
}

MatrixCode CStockData::Allocate(int n) {
    size_ = is_valid_size(n) ? n : 0;
    data_.assign(size_, 0.0);
    // A refused n, such as -1 or 32768, has set the size to 0 and so differs from it.
    return size_ == n ? kMatrixOk : kStockAllocate;
}

MatrixCode CStockData::SetSize(int n) {
    if (n < 0 || n > GetCapacity()) return kStockSetSize;
    size_ = n;
    return kMatrixOk;
}

MatrixCode CStockData::SetSize(int n, double value) {
    const MatrixCode code = SetSize(n);
    if (code == kMatrixOk) Fill(value);
    return code;
}

MatrixCode CStockData::SetInRange(int start, const CStockData& source) {
    // The subtraction avoids the overflow that start + source.size_ could have, and it turns
    // negative for a source that is too long, which refuses every start. With 5 elements and a
    // source of 2, starts 0 to 3 pass.
    if (start < 0 || start > size_ - source.size_) return kStockSetInRange;
    // The storage itself fits only at start 0, where there is nothing to copy.
    if (this != &source) std::copy_n(source.data_.begin(), source.size_, data_.begin() + start);
    return kMatrixOk;
}

MatrixCode CStockData::GetInRange(int start, CStockData& target) const {
    if (start < 0 || start > size_ - target.size_) return kStockGetInRange;
    if (this != &target) std::copy_n(data_.begin() + start, target.size_, target.data_.begin());
    return kMatrixOk;
}

MatrixCode CStockData::SwitchElements(int i, int j) {
    if (!in_range(i, size_) || !in_range(j, size_)) return kStockSwitchElements;
    std::swap(data_[i], data_[j]);
    return kMatrixOk;
}

void CStockData::Fill(double value) {
    std::fill_n(data_.begin(), size_, value);
}

int CStockData::IndexOfMax() const {
    return index_of_best(Elements(), [](double a, double b) { return a > b; });
}

int CStockData::IndexOfMin() const {
    return index_of_best(Elements(), [](double a, double b) { return a < b; });
}

int CStockData::IndexOfMaxAbs() const {
    return index_of_best(Elements(), [](double a, double b) { return std::abs(a) > std::abs(b); });
}

int CStockData::IndexOfMinAbs() const {
    return index_of_best(Elements(), [](double a, double b) { return std::abs(a) < std::abs(b); });
}

void CStockData::add(const CStockData& other, double sign, const char* fatal_text) {
    // Checked before any element changes. `other` may be this storage, since each element is read
    // before it is written.
    matrix_detail::require(size_ == other.size_, fatal_text);
    for (int i = 0; i < size_; ++i) data_[i] += sign * other.data_[i];
}

CStockData CStockData::operator+(const CStockData& other) const {
    auto sum = matrix_detail::tight_copy<CStockData>(*this);
    sum.add(other, 1.0, "Error in + : sizes are different");
    return sum;
}

CStockData CStockData::operator-(const CStockData& other) const {
    auto difference = matrix_detail::tight_copy<CStockData>(*this);
    difference.add(other, -1.0, "Error in - : sizes are different");
    return difference;
}

CStockData& CStockData::operator+=(const CStockData& other) {
    add(other, 1.0, "Error in += : sizes are different");
    return *this;
}

CStockData& CStockData::operator-=(const CStockData& other) {
    add(other, -1.0, "Error in -= : sizes are different");
    return *this;
}

bool CStockData::operator==(const CStockData& other) const {
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    // Comparing bits makes a NaN equal to an identical NaN.
    return std::ranges::equal(Elements(), other.Elements(), {}, bits, bits);
}

}  // namespace converter
