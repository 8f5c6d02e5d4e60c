#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts, as list controls hold them. The owning control
// hears of every change through OnChange.
class TStrings {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  const std::string& operator[](int Index) const { return Strings(Index); }
  int Add(std::string_view S);
  void Delete(int Index);
  void Clear();
  // The first item equal to S without regard to case, or -1.
  int IndexOf(std::string_view S) const;

  std::function<void()> OnChange;

 private:
  void Changed();

  std::vector<std::string> FItems;
};
