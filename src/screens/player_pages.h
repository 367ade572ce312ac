// The profile pages of the menu (Select Player, Typename, Delete Player) and the
// keyboard reader of the name entry.
#pragma once

#include <string>

inline constexpr int PlayerNameMaxLength = 11;

extern std::string TypedName;  // the name typed so far on the Typename page

// Adds at most one character per call from the pending key hits (A-Z, 0-9, space,
// in a fixed key order) while text is shorter than maxLength; Backspace removes the
// last character.
std::string ReadTypedText(const std::string& text, int maxLength);
