#include "app/settings_file.h"

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace {

constexpr char LineEnd[] = "\r\n";

// Splits the file into lines: LF or a zero byte ends a line, every CR is dropped,
// and a line end at the very end of the file leaves no empty last line.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        std::string line;
        while (pos < bytes.size()) {
            const char c = bytes[pos++];
            if (c == '\n' || c == '\0') break;
            if (c != '\r') line += c;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Every occurrence of the prefix goes, scanning left to right in one pass.
std::string RemoveAll(const std::string& line, const std::string& prefix) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = line.find(prefix, pos)) != std::string::npos;
         pos = hit + prefix.size()) {
        out.append(line, pos, hit - pos);
    }
    out.append(line, pos);
    return out;
}

// The value of the key's first entry, or nothing (after the debug-log line for a
// file that cannot be read).
std::optional<std::string> FindEntry(const std::string& file, const std::string& key) {
    const std::string prefix = key + "=";
    const auto bytes = plat::ReadWholeFile(file);
    if (!bytes) {
        plat::DebugLog("Failed to open requested ini-file from: " + file);
        return std::nullopt;
    }
    for (const std::string& line : SplitLines(*bytes)) {
        if (StartsWith(line, prefix)) return RemoveAll(line, prefix);
    }
    return std::nullopt;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Leading blanks, one optional sign, then "$" hex, "%" binary or decimal digits up
// to the first character that is not one. Too many digits wrap around as 32-bit
// arithmetic does, never undefined.
int ParseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= static_cast<int>(base)) break;
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

}  // namespace

int ReadSettingInt(const std::string& file, const std::string& key) {
    const auto value = FindEntry(file, key);
    if (!value) {
        plat::DebugLog(
            "Returning NULL value from 'ReadSettingInt'-function, while searching for: " + key);
        return 0;
    }
    return ParseInt(*value);
}

std::string ReadSettingString(const std::string& file, const std::string& key) {
    const auto value = FindEntry(file, key);
    if (!value) {
        plat::DebugLog(
            "Returning zero value from 'ReadSettingInt'-function, while searching for: " + key);
        return "";
    }
    return *value;
}

bool WriteSettings(const std::string& file, const SettingEntries& entries) {
    // A file that cannot be read is treated as empty, so the write creates it.
    const auto bytes = plat::ReadWholeFile(file);
    std::vector<std::string> lines = bytes ? SplitLines(*bytes) : std::vector<std::string>{};

    std::vector<bool> found(entries.size(), false);
    for (std::string& line : lines) {
        for (size_t e = 0; e < entries.size(); ++e) {
            const std::string prefix = entries[e].first + "=";
            if (!StartsWith(line, prefix)) continue;
            line = prefix + entries[e].second;
            found[e] = true;
            break;
        }
    }
    for (size_t e = 0; e < entries.size(); ++e) {
        if (found[e]) continue;
        lines.push_back(entries[e].first + "=" + entries[e].second);
        plat::DebugLog("Requested data wasnt founded, so its added: " + entries[e].first);
    }

    std::string contents;
    for (const std::string& line : lines) contents += line + LineEnd;
    if (!plat::WriteFileAtomic(file, contents)) {
        plat::DebugLog("Failed to write ini-file: " + file);
        return false;
    }
    return true;
}

bool WriteSetting(const std::string& file, const std::string& key, const std::string& value) {
    return WriteSettings(file, {{key, value}});
}
