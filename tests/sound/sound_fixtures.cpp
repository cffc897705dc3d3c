/*
 * Builds WAV and Ogg Vorbis files in memory for the sound tests and carries out the set-up and
 * teardown of their fixture. RIFF data grows from the inside out: a body goes into a chunk, the
 * chunks into a RIFF form, with each layer adding its own size field. Ogg data goes through the
 * libvorbis encoder packet by packet into pages, and can be decoded again to learn what the lossy
 * result really holds. The fixture creates the device on the backends its members installed, and
 * its box helpers read what the recorder collected.
 */
#include "sound_fixtures.h"

#include "foundation/zmessage_box.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace sound_test {

namespace {

// Writes the lowest byte first whatever the host's byte order, and drops what does not fit:
// little(44100, 4) gives 44 AC 00 00. `bytes` must not exceed 8, or the shift would pass the width
// of the value.
std::string little(std::uint64_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return text;
}

// Without `flush`, libogg hands out a page only once enough packets have gathered; with it,
// whatever is waiting is forced out. A page points into the stream's own memory, so it is copied
// before the next call.
void appendPages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
}

// Moves every block that is ready through analysis and the bitrate manager. vorbis_analysis gets
// no packet because the packets come from vorbis_bitrate_flushpacket instead.
void drainBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            appendPages(stream, out, false);
        }
    }
}

} // namespace

Samples pattern(std::size_t frames, int channels) {
    Samples samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The remainder lies in 0 to 20010, so the sample stays within -10005 to 10005 and
            // fits 16 bits. Channels after the first are negated: frame 0 is -10005 on the left
            // and 9994 on the right, so swapped channels show up.
            const auto value = static_cast<std::int64_t>((i * 37 + static_cast<std::size_t>(c) * 11) % 20011);
            samples.push_back(static_cast<std::int16_t>((value - 10005) * (c == 0 ? 1 : -1)));
        }
    }
    return samples;
}

std::string bytesOf(const Samples& samples) {
    std::string bytes(samples.size() * 2, '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::string fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    std::uint16_t blockAlign, std::size_t extra) {
    // The byte rate is derived, as 44100 * 4 = 176400 for 16-bit stereo, while `bits` and
    // `blockAlign` are written as given, even if they disagree.
    return little(tag, 2) + little(channels, 2) + little(rate, 4) +
           little(std::uint64_t{rate} * blockAlign, 4) + little(blockAlign, 2) + little(bits, 2) +
           std::string(extra, '\0');
}

std::string chunk(const std::string& id, const std::string& body, std::int64_t statedSize) {
    // A stated size of zero or more is written as it is and leaves the body alone, so a header can
    // claim more or less than follows.
    const auto size = statedSize >= 0 ? static_cast<std::uint64_t>(statedSize) : body.size();
    std::string text = id + little(size, 4) + body;
    // Padding goes by the real body, not the stated size, and is not counted: a 3-byte body states
    // 3 and takes 4.
    if (body.size() % 2 == 1) {
        text.push_back('\0');
    }
    return text;
}

std::string riff(const std::string& chunks, const std::string& formType, std::int64_t statedSize) {
    // The size covers the form type's four bytes and the chunks, but not "RIFF" or the size field
    // itself. One stereo 16-bit frame gives 24 + 12 + 4 = 40.
    const auto size = statedSize >= 0 ? static_cast<std::uint64_t>(statedSize) : chunks.size() + 4;
    return "RIFF" + little(size, 4) + formType + chunks;
}

std::string waveFile(const Samples& samples, int channels, std::uint32_t rate) {
    const auto align = static_cast<std::uint16_t>(channels * 2);
    return riff(chunk("fmt ", fmtBody(1, static_cast<std::uint16_t>(channels), rate, 16, align)) +
                chunk("data", bytesOf(samples)));
}

std::string oggFile(const Samples& samples, int channels, long rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    std::string out;
    // The flush ends the page after the three headers, since Vorbis wants the audio to begin on a
    // fresh page.
    appendPages(stream, out, true);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t start = 0; start < frames; start += 1024) {
        const std::size_t count = std::min<std::size_t>(1024, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Splits the interleaved samples into one float array per channel, scaled to -1 up
                // to just below 1.
                buffer[c][i] =
                    samples[(start + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] /
                    32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drainBlocks(dsp, block, stream, out);
    }
    // Zero frames tell the encoder that the stream has ended, so that it gives up its last blocks.
    // The loop above never passes zero, because `count` is at least 1.
    vorbis_analysis_wrote(&dsp, 0);
    drainBlocks(dsp, block, stream, out);
    appendPages(stream, out, true);
    // Goes from the users to what they use: the block refers to the dsp state, and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Samples decodeOgg(const std::string& bytes) {
    Samples samples;
    FILE* memory = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    OggVorbis_File file;
    if (!memory || ov_open(memory, &file, nullptr, 0) != 0) {
        return samples;
    }
    char block[4096];
    int bitstream = 0;
    long read = 0;
    // Asks for signed 16-bit little-endian samples. The count is in bytes; zero is the end and a
    // negative value an error, and either stops the loop.
    while ((read = ov_read(&file, block, sizeof block, 0, 2, 1, &bitstream)) > 0) {
        const std::size_t first = samples.size();
        samples.resize(first + static_cast<std::size_t>(read) / 2);
        std::memcpy(samples.data() + first, block, static_cast<std::size_t>(read));
    }
    ov_clear(&file);
    return samples;
}

std::string withLastGranule(std::string ogg, std::int64_t granule) {
    constexpr std::size_t granuleAt = 6;
    constexpr std::size_t segmentCountAt = 26;
    constexpr std::size_t fixedHeader = 27;
    // The last capture pattern marks the start of the last page, which runs to the end of the
    // string.
    const std::size_t start = ogg.rfind("OggS");
    auto* header = reinterpret_cast<unsigned char*>(ogg.data() + start);
    std::memcpy(header + granuleAt, little(static_cast<std::uint64_t>(granule), 8).data(), 8);
    ogg_page page{};
    page.header = header;
    // The header is 27 bytes plus one for each segment: a page of 5 segments has its body at byte
    // 32.
    page.header_len = static_cast<long>(fixedHeader + header[segmentCountAt]);
    page.body = header + page.header_len;
    page.body_len = static_cast<long>(ogg.size() - start) - page.header_len;
    // The checksum covers the granule position too, so it is computed again; libogg would
    // otherwise drop the page.
    ogg_page_checksum_set(&page);
    return ogg;
}

// The members are complete before this body runs, so the backends are already installed when the
// device is created. Boxes recorded up to here are cleared, and a test counts only its own.
SoundTest::SoundTest() {
    device.create(nullptr);
    boxes.clear();
}

SoundTest::~SoundTest() {
    // Runs before the members are destroyed, while the backends are still installed.
    device.release();
    zolt::util::ZMessageBox::releaseInstance();
}

std::vector<std::u16string> SoundTest::boxTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& box : boxes.shown()) {
        texts.push_back(box.text);
    }
    return texts;
}

int SoundTest::boxCount(const std::u16string& text) const {
    const auto texts = boxTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

} // namespace sound_test
