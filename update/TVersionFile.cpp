/*
 * Loads a version number and a file name from one ini section on construction. The parser first
 * finds where the number ends, then converts only that stretch.
 */
#include "update/TVersionFile.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "forms/TIniFile.h"

namespace {

std::size_t SkipDigits(std::string_view T, std::size_t I) {
  while (I < T.size() && std::isdigit(static_cast<unsigned char>(T[I]))) ++I;
  return I;
}

}  // namespace

TVersionFile::TVersionFile(const std::string& FileName, std::string_view Section,
                           ITextFileStorage& Storage) {
  const TIniFile File(FileName, Storage);
  // The default passes through the same parser and gives exactly -1, while a present but
  // non-numeric value gives 0.
  FVersion = ParseVersion(File.ReadString(Section, "version", "-1"));
  FFile1 = File.ReadString(Section, "file1", "");
}

double TVersionFile::ParseVersion(std::string_view Text) {
  std::size_t I = 0;
  while (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t')) ++I;
  const bool Negative = I < Text.size() && Text[I] == '-';
  if (I < Text.size() && (Text[I] == '-' || Text[I] == '+')) ++I;
  // The sign stays outside the converted range because from_chars rejects a leading "+".
  const std::size_t Start = I;
  I = SkipDigits(Text, I);
  bool Digits = I > Start;
  if (I < Text.size() && Text[I] == '.') {
    const std::size_t Fraction = SkipDigits(Text, I + 1);
    // "5." and ".5" are numbers, a lone "." is not.
    Digits = Digits || Fraction > I + 1;
    I = Fraction;
  }
  if (!Digits) return 0;
  // An exponent counts only with at least one digit after its mark and sign.
  bool Shrinks = false;
  if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
    std::size_t E = I + 1;
    Shrinks = E < Text.size() && Text[E] == '-';
    if (E < Text.size() && (Text[E] == '-' || Text[E] == '+')) ++E;
    const std::size_t End = SkipDigits(Text, E);
    if (End > E) I = End;
  }
  double Value = 0;
  // Out of range saturates, so that a huge number still compares as one.
  if (std::from_chars(Text.data() + Start, Text.data() + I, Value).ec ==
      std::errc::result_out_of_range)
    Value = Shrinks ? 0 : HUGE_VAL;
  return Negative ? -Value : Value;
}
