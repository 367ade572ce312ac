// Turns synthesised sample buffers into the bytes of the game's sound files.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

// Ogg Vorbis (VBR, `quality` 0..1) of one or more equally long channels. The stream
// serial number is fixed by the caller and no time stamps are written, so the
// same samples always give the same bytes; the last granule position is the exact
// sample count, so a decoder returns exactly channels[0].size() frames.
std::string EncodeOggVorbis(const std::vector<const Mono*>& channels, float quality, int serial,
                            const std::string& title);

// 16-bit PCM RIFF/WAVE, mono.
std::string EncodeWav16(const Mono& samples);

// Writes through a temporary file and a rename, so an interrupted build never
// leaves a half-written sound behind.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);

}  // namespace soundgen
