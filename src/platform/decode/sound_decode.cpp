// Sound decoders: RIFF WAV parsed here, Ogg Vorbis through libvorbisfile, both
// to interleaved 16-bit samples; and a pull decoder that streams Ogg music.
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/decode.h"
#include "platform/decode/byte_reader.h"

namespace plat {

namespace {

// Sounds longer than this (about twelve minutes of 44.1 kHz stereo) are taken
// for corrupt rather than filling memory.
constexpr size_t MaxSamples = size_t{64} << 20;
// Rates outside MinRate to MaxRate (Hz) are refused by SaneFormat, which both the WAV header check
// and the Vorbis info check go through.
constexpr int MinRate = 1000;
constexpr int MaxRate = 192000;

// Only mono and stereo pass, so later divisions by channels can never be by zero.
bool SaneFormat(int channels, long rate) {
    return (channels == 1 || channels == 2) && rate >= MinRate && rate <= MaxRate;
}

// ---------------------------------------------------------------- WAV
constexpr size_t RiffHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t WavFormatSize = 16;
constexpr int WavPcm = 1;
constexpr int WavExtensible = 0xfffe;
constexpr size_t WavExtensibleSize = 40;

// Walks the RIFF chunks in order, skipping unknown ones. A "fmt " chunk must come before "data",
// and the first "data" chunk ends the walk with the decoded sound. Running out of chunks without
// one yields nullopt.
std::optional<SoundData> DecodeWav(const std::string& bytes) {
    const ByteReader in(bytes);
    if (!in.Tag(0, "RIFF") || !in.Tag(8, "WAVE")) return std::nullopt;
    int channels = 0, bits = 0;
    long rate = 0;
    bool haveFormat = false;
    size_t at = RiffHeaderSize;
    while (in.Has(at, ChunkHeaderSize)) {
        const size_t size = in.U32(at + 4);
        const size_t body = at + ChunkHeaderSize;
        // A chunk running past the end means a cut-off file.
        if (!in.Has(body, size)) return std::nullopt;
        if (in.Tag(at, "fmt ")) {
            if (size < WavFormatSize) return std::nullopt;
            int format = in.U16(body);
            // For WAVE_FORMAT_EXTENSIBLE the real format code is the first two bytes of the
            // sub-format GUID at body + 24. A shorter extensible chunk keeps 0xfffe and is then
            // refused as not PCM.
            if (format == WavExtensible && size >= WavExtensibleSize) format = in.U16(body + 24);
            channels = in.U16(body + 2);
            rate = static_cast<long>(in.U32(body + 4));
            const int blockAlign = in.U16(body + 12);
            bits = in.U16(body + 14);
            // blockAlign must equal the frame size, e.g. 16-bit stereo needs 2 * 16 / 8 = 4.
            if (format != WavPcm || (bits != 8 && bits != 16) || !SaneFormat(channels, rate) ||
                blockAlign != channels * bits / 8) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (in.Tag(at, "data")) {
            if (!haveFormat) return std::nullopt;
            const size_t bytesPerSample = static_cast<size_t>(bits) / 8;
            // Integer division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2
            // frames and 4 samples, and the last 2 bytes are ignored.
            const size_t frames = size / (bytesPerSample * channels);
            const size_t count = frames * channels;
            if (count > MaxSamples) return std::nullopt;
            SoundData sound;
            sound.channels = channels;
            sound.rate = static_cast<int>(rate);
            sound.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // 8-bit WAV samples are unsigned around 128. Subtracting 128 and scaling by 256
                // maps 0..255 to -32768..32512, e.g. 200 becomes 72 * 256 = 18432.
                sound.samples[i] = bits == 8
                                       ? static_cast<std::int16_t>((in.U8(body + i) - 128) * 256)
                                       : in.I16(body + 2 * i);
            }
            return sound;
        }
        // A 5-byte chunk at 12 moves at to 12 + 8 + 5 + 1 = 26. If the padding byte is absent, the
        // next Has check ends the loop.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- Ogg Vorbis
// libvorbisfile reads through these callbacks from a byte string we own.
struct MemoryFile {
    std::string bytes;
    size_t position = 0;
};

// Follows fread's contract: it copies and counts whole items only. With 10 bytes left, size 4 and
// count 5, it copies 8 bytes and returns 2. It returns 0 at the end or for a zero size.
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t left = file->bytes.size() - file->position;
    const size_t items = std::min(count, left / size);
    std::memcpy(out, file->bytes.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

// Returns 0 on success. A target before the start or past the end returns -1 and leaves position
// unchanged, so position never exceeds bytes.size(), which MemoryRead's subtraction relies on.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file->position);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file->bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes.size())) return -1;
    file->position = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

// No close callback is given because the bytes belong to the MemoryFile inside the owning
// VorbisFile.
constexpr ov_callbacks MemoryCallbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};

// vorbisfile happily plays a file cut short up to where it ends, so check that
// the last whole page is the one marked end-of-stream.
bool OggComplete(const std::string& bytes) {
    // Copies the whole file into one sync buffer and splits it into pages. ended follows the
    // end-of-stream flag of the last page found, so a page after an eos page makes it false again.
    // Negative results (skipped bytes) leave it as it was.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    bool ended = false;
    if (buffer) {
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        ogg_page page;
        int result;
        while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
            if (result > 0) ended = ogg_page_eos(&page) != 0;
        }
        // Bytes left over after the last page are a page cut in half.
        ended = ended && sync.fill == sync.returned;
    }
    ogg_sync_clear(&sync);
    return ended;
}

// One open Ogg Vorbis file over bytes of its own.
class VorbisFile {
  public:
    // The bytes are copied into file_, so the callbacks read memory that lives as long as this
    // object. open_ is set as soon as ov_open_callbacks succeeds, so the destructor clears the
    // handle even when the format check below fails.
    bool Open(const std::string& bytes) {
        if (!OggComplete(bytes)) return false;
        file_.bytes = bytes;
        if (ov_open_callbacks(&file_, &vf_, nullptr, 0, MemoryCallbacks) != 0) return false;
        open_ = true;
        const vorbis_info* info = ov_info(&vf_, -1);
        if (!info || !SaneFormat(info->channels, info->rate)) return false;
        channels_ = info->channels;
        rate_ = static_cast<int>(info->rate);
        return true;
    }
    ~VorbisFile() {
        if (open_) ov_clear(&vf_);
    }

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    OggVorbis_File& Handle() { return vf_; }

    // Reads up to frameCount frames; 0 at the end; negative on corrupt data.
    int Read(std::int16_t* out, int frameCount) {
        // ov_read can return fewer bytes than asked, so this loops until frameCount frames are
        // filled or the data ends. wanted is in bytes (frames × channels × 2), and the arguments
        // request little-endian, 16-bit, signed samples. For 4096 stereo frames it asks for 16384
        // bytes, and a reply of 4096 bytes advances done by 1024 frames.
        int done = 0;
        while (done < frameCount) {
            int section = 0;
            const int wanted = (frameCount - done) * channels_ * 2;
            const long got = ov_read(&vf_, reinterpret_cast<char*>(out + done * channels_), wanted,
                                     0, 2, 1, &section);
            if (got < 0) return static_cast<int>(got);
            if (got == 0) break;
            // A chained file whose next part has another layout cannot be mixed in.
            const vorbis_info* info = ov_info(&vf_, section);
            if (!info || info->channels != channels_) return OV_EBADLINK;
            done += static_cast<int>(got / (2 * channels_));
        }
        return done;
    }

  private:
    MemoryFile file_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
};

// The reservation is only a hint: it is skipped when ov_pcm_total is not positive or too large.
// The MaxSamples limit is rechecked for every block, since the real length can differ from the
// reported total.
std::optional<SoundData> DecodeOgg(const std::string& bytes) {
    VorbisFile file;
    if (!file.Open(bytes)) return std::nullopt;
    SoundData sound;
    sound.channels = file.Channels();
    sound.rate = file.Rate();
    const ogg_int64_t total = ov_pcm_total(&file.Handle(), -1);
    if (total > 0 && static_cast<size_t>(total) * sound.channels <= MaxSamples) {
        sound.samples.reserve(static_cast<size_t>(total) * sound.channels);
    }
    constexpr int BlockFrames = 4096;
    // Holds BlockFrames interleaved frames, the most one Read call may write.
    std::vector<std::int16_t> block(static_cast<size_t>(BlockFrames) * sound.channels);
    for (;;) {
        const int frames = file.Read(block.data(), BlockFrames);
        if (frames < 0) return std::nullopt;
        if (frames == 0) break;
        const size_t count = static_cast<size_t>(frames) * sound.channels;
        if (sound.samples.size() + count > MaxSamples) return std::nullopt;
        sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + count);
    }
    return sound;
}

// Adapts VorbisFile to SoundStream for streamed music. Open copies the bytes, so the caller's
// string need not outlive the stream.
class VorbisStream : public SoundStream {
  public:
    bool Open(const std::string& bytes) { return file_.Open(bytes); }
    int Channels() const override { return file_.Channels(); }
    int Rate() const override { return file_.Rate(); }
    int Read(std::int16_t* out, int frameCount) override {
        // Corrupt data mid-stream ends the music rather than the game.
        return std::max(0, file_.Read(out, frameCount));
    }
    // Seeks back to the first sample frame so looping music starts over.
    void Rewind() override { ov_pcm_seek(&file_.Handle(), 0); }

  private:
    VorbisFile file_;
};

}  // namespace

// Looks only at the magic tags; DecodeWav and DecodeOgg check everything else.
SoundFormat SniffSound(const std::string& bytes) {
    const ByteReader in(bytes);
    if (in.Tag(0, "OggS")) return SoundFormat::OggVorbis;
    if (in.Tag(0, "RIFF") && in.Tag(8, "WAVE")) return SoundFormat::Wav;
    return SoundFormat::Unknown;
}

std::optional<SoundData> DecodeSound(const std::string& bytes) {
    switch (SniffSound(bytes)) {
        case SoundFormat::OggVorbis:
            return DecodeOgg(bytes);
        case SoundFormat::Wav:
            return DecodeWav(bytes);
        case SoundFormat::Unknown:
            break;
    }
    return std::nullopt;
}

// Only Ogg Vorbis can be streamed; WAV bytes return nullptr here even though DecodeSound accepts
// them.
std::unique_ptr<SoundStream> OpenSoundStream(const std::string& bytes) {
    if (SniffSound(bytes) != SoundFormat::OggVorbis) return nullptr;
    auto stream = std::make_unique<VorbisStream>();
    if (!stream->Open(bytes)) return nullptr;
    return stream;
}

}  // namespace plat
