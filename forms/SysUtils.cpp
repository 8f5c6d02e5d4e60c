/*
 * Compares and lowers text byte by byte, and reads decimal numbers with std::from_chars, which
 * skips no blanks, takes no plus sign and ignores the locale. DecimalInteger and LeadingInteger
 * share one reader and differ only in whether text may follow the number.
 */
#include "forms/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

char LowerAscii(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// The decimal integer at the start of Text, and how many characters it takes.
std::optional<std::pair<int, std::size_t>> ReadInteger(std::string_view Text) {
  int Value = 0;
  const auto [Stop, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // A number past int ends here as well as a text without one, so "99999999999x" gives nothing
  // rather than a clamped value.
  if (Error != std::errc()) return std::nullopt;
  return std::pair(Value, static_cast<std::size_t>(Stop - Text.data()));
}

}  // namespace

bool SameText(std::string_view A, std::string_view B) {
  return std::ranges::equal(A, B, [](char X, char Y) { return LowerAscii(X) == LowerAscii(Y); });
}

std::string LowerCase(std::string_view S) {
  std::string R(S);
  for (char& C : R) C = LowerAscii(C);
  return R;
}

std::optional<std::uint32_t> DecimalDigits(std::string_view Text) {
  std::uint32_t Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  // "12a" parses without error and stops at the "a", hence the second test.
  if (Error != std::errc() || Stop != End) return std::nullopt;
  return Value;
}

std::optional<int> DecimalInteger(std::string_view Text) {
  const auto Read = ReadInteger(Text);
  if (!Read || Read->second != Text.size()) return std::nullopt;
  return Read->first;
}

std::optional<int> LeadingInteger(std::string_view Text) {
  const auto Read = ReadInteger(Text);
  if (!Read) return std::nullopt;
  return Read->first;
}
