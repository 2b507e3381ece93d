#pragma once

#include <filesystem>
#include <vector>

// A mono 16-bit PCM wave file with the plain 44-byte RIFF header that every player reads.
namespace wavefile {

inline constexpr int sampleRate = 44100;

// Writes samples in [-1, 1] (rounded to 16 bits, clamped) to path. False if the file cannot be written.
bool writeMono16(const std::filesystem::path& path, const std::vector<double>& samples);

}  // namespace wavefile
