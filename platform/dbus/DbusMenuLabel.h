#pragma once

#include <string>
#include <string_view>

// A caption with "&" access keys as a dbusmenu label, where "_" marks the
// access key: "&x" becomes "_x", "&&" a plain "&", a plain "_" is doubled.
// A lone "&" at the end stays, as our own menu shows it.
std::string DbusMenuLabel(std::string_view Caption);
