#pragma once

#include <initializer_list>

// A shared library loaded when first needed rather than at start, so that a
// clock that never uses it never maps it. Once loaded it stays for the rest of
// the process: libcurl and its TLS stack register handlers with the C library
// that must outlive them.
class DynamicLibrary {
 public:
  // Tries the names in order; Loaded() tells whether one was found.
  explicit DynamicLibrary(std::initializer_list<const char*> Names);
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool Loaded() const { return FHandle != nullptr; }
  // Stores the named function in Function; false when the library or the
  // function is missing.
  template <class F>
  bool Bind(F*& Function, const char* Name) const {
    Function = reinterpret_cast<F*>(Symbol(Name));
    return Function != nullptr;
  }

 private:
  void* Symbol(const char* Name) const;

  void* FHandle = nullptr;
};
