/*
 * Looks texts up through dgettext, but hands null and empty ones back untouched.
 */
#include "forms/Translate.h"

#include <libintl.h>

const char* Tr(const char* German) {
  if (!German || !*German) return German;
  return dgettext(TextDomain, German);
}
