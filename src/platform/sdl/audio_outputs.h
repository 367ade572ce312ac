// The real audio outputs: OpenAL Soft devices, and SDL's own audio device with a
// small mixer of ours (offered to the game as "DirectSound").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

// Names of OpenAL Soft's output devices and of its default device ("" when none).
std::vector<std::string> OpenALDeviceNames();
std::string OpenALDefaultDeviceName();
// Opens an OpenAL output on the named device ("" = OpenAL Soft's default);
// nullptr when the device cannot be opened.
std::unique_ptr<AudioOutput> OpenOpenALOutput(const std::string& device);
// Opens SDL's default audio device with eight effect channels and a music
// channel mixed by us; nullptr when it cannot be opened.
std::unique_ptr<AudioOutput> OpenSdlMixerOutput();

}  // namespace plat
