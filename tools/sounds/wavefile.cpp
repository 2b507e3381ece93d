/*
 * Builds the whole wave file in memory, header first and then samples, and writes it in one go.
 * The sizes in the header are computed from the sample count beforehand, so nothing has to be
 * patched afterwards.
 */
#include "wavefile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace wavefile {

namespace {

// RIFF is little-endian whatever the host is, so every number is written byte by byte.
void putLe(std::string& out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 44100 is 0xAC44 and goes out in four bytes as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeMono16(const std::filesystem::path& path, const std::vector<double>& samples)
{
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bitsPerSample = 16;
    constexpr std::uint32_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    putLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVE";
    bytes += "fmt ";
    putLe(bytes, 16, 4);  // size of the fmt chunk
    putLe(bytes, 1, 2);   // PCM
    putLe(bytes, channels, 2);
    putLe(bytes, sampleRate, 4);
    putLe(bytes, sampleRate * blockAlign, 4);  // bytes per second
    putLe(bytes, blockAlign, 2);
    putLe(bytes, bitsPerSample, 2);
    bytes += "data";
    putLe(bytes, dataBytes, 4);
    for (double s : samples) {
        const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        // Going through int16_t gives the two's complement pattern: -1 becomes FF FF.
        putLe(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors still held in the buffer; a failed open also ends
    // up false here.
    return static_cast<bool>(file.flush());
}

}  // namespace wavefile
