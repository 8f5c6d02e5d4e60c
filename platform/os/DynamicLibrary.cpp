/*
 * Opens the first library in a list that loads; without one, every symbol lookup gives null.
 */
#include "platform/os/DynamicLibrary.h"

#include <dlfcn.h>

DynamicLibrary::DynamicLibrary(std::initializer_list<const char*> Names) {
  for (const char* Name : Names)
    if ((FHandle = dlopen(Name, RTLD_NOW | RTLD_LOCAL))) break;
}

void* DynamicLibrary::Symbol(const char* Name) const {
  return FHandle ? dlsym(FHandle, Name) : nullptr;
}
