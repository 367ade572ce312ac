// Key=value files: the settings file and the save-slot files. Every read scans
// the file again and every write rewrites it whole; there is no cache.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Value of the key's first entry line as an integer; 0 when the file cannot be
// read or holds no entry. Accepts an optional sign, then decimal digits, "$" and
// hexadecimal digits or "%" and binary digits.
int ReadSettingInt(const std::string& file, const std::string& key);

// Value of the key's first entry line; the empty text in the same cases.
std::string ReadSettingString(const std::string& file, const std::string& key);

// Gives every entry line of the key the value, or appends an entry at the end,
// and replaces the file atomically (the old file survives a failed write). A
// missing file is created with the one entry. Returns false when nothing could be
// written.
bool WriteSetting(const std::string& file, const std::string& key, const std::string& value);

// Several keys in one atomic rewrite, so they can never be found half updated.
using SettingEntries = std::vector<std::pair<std::string, std::string>>;
bool WriteSettings(const std::string& file, const SettingEntries& entries);
