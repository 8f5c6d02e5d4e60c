/*
 * Finds, matches and strips the "&" marks in captions.
 */
#include "forms/Accelerator.h"

Word AcceleratorKey(std::string_view Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    // Stepping past the second character keeps "&&" from being read as a mark: "A&&B&c" gives 'C'.
    const char C = Caption[++I];
    if (C == '&') continue;
    if (C >= 'a' && C <= 'z') return static_cast<Word>(C - 'a' + 'A');
    return static_cast<Word>(static_cast<unsigned char>(C));
  }
  return 0;
}

bool IsAccel(Word Key, std::string_view Caption) {
  // Captions without a mark yield 0, so a zero Key must not match.
  return Key != 0 && AcceleratorKey(Caption) == Key;
}

std::string StripAccelerator(std::string_view Caption) {
  std::string R;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&' && I + 1 < Caption.size()) ++I;
    R += Caption[I];
  }
  return R;
}
