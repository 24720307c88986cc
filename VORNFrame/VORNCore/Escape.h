// The escape table of score submissions, on its own so that it can be
// checked against the score server's reading of it.
#pragma once

#include <string>

// Replaces each character a query value cannot carry with its five-character
// marker ("*!A!*" for "&" and so on) and drops bytes of 128 and above.
std::string EscapePayload(const std::string& payload);
