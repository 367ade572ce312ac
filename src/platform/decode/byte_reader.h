// Little-endian (and, for PNG chunks, big-endian) reads from a byte string. Every caller checks
// Has() before reading, so the parsers state their bounds where they use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class ByteReader {
  public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    // Whether count bytes starting at offset are present (overflow-safe).
    bool Has(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint8_t U8(size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    std::uint16_t U16(size_t at) const {
        return static_cast<std::uint16_t>(U8(at) | (U8(at + 1) << 8));
    }
    std::uint32_t U32(size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) |
               (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }
    std::uint32_t U32BE(size_t at) const {
        return (static_cast<std::uint32_t>(U8(at)) << 24) |
               (static_cast<std::uint32_t>(U8(at + 1)) << 16) |
               (static_cast<std::uint32_t>(U8(at + 2)) << 8) | U8(at + 3);
    }
    std::int32_t I32(size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::int16_t I16(size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    bool Tag(size_t at, const char (&tag)[5]) const {
        return Has(at, 4) && bytes_.compare(at, 4, tag, 4) == 0;
    }

  private:
    const std::string& bytes_;
};

}  // namespace plat
