#pragma once

// Deterministic randomness for the rock pictures: a PCG32 generator and hash-based gradient
// noise. Nothing here comes from the standard library's distributions, whose output differs
// between implementations, so the same seed draws the same pictures everywhere.

#include <cmath>
#include <cstdint>

class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_increment((seed << 1u) | 1u)
    {
        next();
        m_state += seed;
        next();
    }

    std::uint32_t next()
    {
        const std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + m_increment;
        const auto shifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rotation = std::uint32_t(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    double uniform() { return next() * (1.0 / 4294967296.0); }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    int below(int count) { return int(next() % std::uint32_t(count)); }
    bool chance(double probability) { return uniform() < probability; }
    // Roughly normal, mean 0 and deviation 1 (sum of four uniforms).
    double gauss() { return (uniform() + uniform() + uniform() + uniform() - 2.0) * 1.7320508; }

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment;
};

inline std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u ^ std::uint32_t(x) * 0x85EBCA6Bu ^ std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1) for one lattice point: the per-pixel speckle of fine-grained rock.
inline double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return hash3(x, y, seed) * (1.0 / 4294967296.0);
}

// Perlin-style gradient noise, roughly in [-0.7, 0.7], with period 1 lattice unit.
inline double gradientNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
    const double tx = x - fx, ty = y - fy;
    auto corner = [&](std::int32_t cx, std::int32_t cy, double dx, double dy) {
        const std::uint32_t h = hash3(cx, cy, seed);
        const double gx = (h & 0xFFFF) / 32767.5 - 1.0;
        const double gy = (h >> 16) / 32767.5 - 1.0;
        return gx * dx + gy * dy;
    };
    auto fade = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const double u = fade(tx), v = fade(ty);
    const double a = corner(ix, iy, tx, ty), b = corner(ix + 1, iy, tx - 1, ty);
    const double c = corner(ix, iy + 1, tx, ty - 1), d = corner(ix + 1, iy + 1, tx - 1, ty - 1);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Fractal sum of octaves; `scale` is the size in pixels of the largest features.
inline double fbm(double x, double y, double scale, int octaves, std::uint32_t seed)
{
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    double frequency = 1.0 / scale;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * gradientNoise(x * frequency, y * frequency, seed + 101u * octave);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    return sum / norm;
}
