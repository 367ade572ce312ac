// Placeholder decoders until the real ones land: every load fails cleanly.
#include "platform/decode.h"

namespace plat {

ImageFormat SniffImage(const std::string&) { return ImageFormat::Unknown; }
SoundFormat SniffSound(const std::string&) { return SoundFormat::Unknown; }
std::optional<Pixels> DecodeImage(const std::string&) { return std::nullopt; }
std::optional<SoundData> DecodeSound(const std::string&) { return std::nullopt; }
std::unique_ptr<SoundStream> OpenSoundStream(const std::string&) { return nullptr; }
}  // namespace plat
