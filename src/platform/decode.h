// Decoders for the media formats the game reads. The format is recognised from
// the file's content, never its name (every media file is named ".dat").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace plat {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga };
enum class SoundFormat { Unknown, OggVorbis, Wav };

ImageFormat SniffImage(const std::string& bytes);
SoundFormat SniffSound(const std::string& bytes);

// Whole picture as RGBA; nullopt for truncated, corrupt or unknown data.
std::optional<Pixels> DecodeImage(const std::string& bytes);

// Whole sound as 16-bit PCM; nullopt for truncated, corrupt or unknown data.
std::optional<SoundData> DecodeSound(const std::string& bytes);

// Pull decoder for long Ogg Vorbis music, so it need not be decoded at start-up.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // Fills up to frameCount frames of interleaved samples; returns frames written,
    // 0 at the end.
    virtual int Read(std::int16_t* out, int frameCount) = 0;
    virtual void Rewind() = 0;
};
std::unique_ptr<SoundStream> OpenSoundStream(const std::string& bytes);

// Rasterises a TrueType font at a pixel size into glyphs 32..255 (Latin-1).
bool RasterizeFont(const std::string& fileBytes, int size, bool smooth, FontData& font);
// Our own small font, used when the font file is missing.
void MakeBuiltinFont(FontData& font);

}  // namespace plat
