#include "platform/decode.h"
namespace plat {
SoundFormat SniffSound(const std::string&) {
    return SoundFormat::Unknown;
}
std::optional<SoundData> DecodeSound(const std::string&) {
    return std::nullopt;
}
std::unique_ptr<SoundStream> OpenSoundStream(const std::string&) {
    return nullptr;
}
}  // namespace plat
