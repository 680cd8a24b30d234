#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace klondike {

// A vector whose room is fixed when it is made: piles and move lists live inside the board value
// and the searches, which must not allocate. The room past the size is left uninitialised, so
// that making an empty one costs nothing, and a copy copies only what is held.
template <class T, std::size_t N>
class FixedVector {
  static_assert(N <= 255, "the size is kept in one byte");
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  using value_type = T;

  FixedVector() = default;
  FixedVector(const FixedVector& other) { *this = other; }
  FixedVector& operator=(const FixedVector& other) {
    if (this == &other)
      return *this;
    size_ = other.size_;
    for (std::size_t i = 0; i < size_; ++i)
      new (Slot(i)) T(other[i]);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return N; }

  T* begin() { return Items(); }
  T* end() { return Items() + size_; }
  const T* begin() const { return Items(); }
  const T* end() const { return Items() + size_; }

  T& operator[](std::size_t i) {
    assert(i < size_);
    return Items()[i];
  }
  const T& operator[](std::size_t i) const {
    assert(i < size_);
    return Items()[i];
  }
  T& back() { return (*this)[size_ - 1u]; }
  const T& back() const { return (*this)[size_ - 1u]; }

  void push_back(const T& item) {
    assert(size_ < N);
    new (Slot(size_)) T(item);
    ++size_;
  }
  // Keeps the first `n` items; never grows.
  void resize(std::size_t n) {
    assert(n <= size_);
    size_ = static_cast<std::uint8_t>(n);
  }
  void clear() { size_ = 0; }
  // Removes the first `n` items, keeping the order of the rest.
  void erase_front(std::size_t n) {
    assert(n <= size_);
    if (n == 0)
      return;
    for (std::size_t i = n; i < size_; ++i)
      new (Slot(i - n)) T(Items()[i]);
    size_ = static_cast<std::uint8_t>(size_ - n);
  }

  friend bool operator==(const FixedVector& a, const FixedVector& b) {
    if (a.size_ != b.size_)
      return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (!(a[i] == b[i]))
        return false;
    }
    return true;
  }

 private:
  void* Slot(std::size_t i) { return storage_ + i * sizeof(T); }
  T* Items() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* Items() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

  std::uint8_t size_ = 0;
  alignas(T) std::byte storage_[N * sizeof(T)];
};

}  // namespace klondike
