// Sole ownership of an object that a C library made and has its own function to free.
#pragma once

#include <memory>

namespace platform {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace platform
