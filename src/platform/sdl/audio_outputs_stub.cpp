// Stands in until the real audio outputs land: no output opens.
#include "platform/sdl/audio_outputs.h"

namespace plat {
std::vector<std::string> OpenALDeviceNames() { return {}; }
std::string OpenALDefaultDeviceName() { return ""; }
std::unique_ptr<AudioOutput> OpenOpenALOutput(const std::string&) { return nullptr; }
std::unique_ptr<AudioOutput> OpenSdlMixerOutput() { return nullptr; }
}  // namespace plat
