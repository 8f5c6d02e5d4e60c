#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text helpers the whole program shares, under the form library's own names.
// Letters are compared and lowered in ASCII only, as the settings file's
// names and values and the form layer's component names need.

// Equal but for the case of ASCII letters.
bool SameText(std::string_view A, std::string_view B);
std::string LowerCase(std::string_view S);

// Decimal digits alone, as a number: nothing for an empty text, any other
// character (a sign or a blank too) or a value past 32 bits.
std::optional<std::uint32_t> DecimalDigits(std::string_view Text);
// A whole decimal integer, a "-" before the digits where it is negative:
// nothing for any other text or a value outside int.
std::optional<int> DecimalInteger(std::string_view Text);
// The decimal integer the text begins with, read as DecimalInteger reads a
// whole one: "12:30" gives 12; nothing where the text begins with none.
std::optional<int> LeadingInteger(std::string_view Text);
