#include "engine/render/pixel_compose.hpp"

#include <algorithm>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
using Pixel = std::uint32_t;

// One pixel at a time (the ends of rows, and machines without SSE2).
namespace one {
// The red and blue channels (or alpha and green, shifted down): two 16-bit lanes that a
// product of two bytes fits in.
constexpr Pixel kLanes = 0x00ff00ff;

// x / 255, rounded, for x up to 255 * 255.
inline Pixel Divide(Pixel x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same in each lane.
inline Pixel DivideLanes(Pixel x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Each lane held at 255 (a lane may hold up to 510).
inline Pixel SaturateLanes(Pixel x) {
    x |= 0x01000100 - ((x >> 8) & 0x00010001);
    return x & kLanes;
}

inline Pixel Modulate(Pixel s, SDL_Color m) {
    Pixel a = Divide((s >> 24) * m.a), r = Divide((s >> 16 & 0xff) * m.r), g = Divide((s >> 8 & 0xff) * m.g),
          b = Divide((s & 0xff) * m.b);
    return a << 24 | r << 16 | g << 8 | b;
}

// s over d: colour s·a + d·(1 − a), alpha a + d·(1 − a).
inline Pixel Over(Pixel s, Pixel d) {
    Pixel a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    Pixel rest = 255 - a;
    Pixel rb = DivideLanes((s & kLanes) * a + (d & kLanes) * rest);
    Pixel ag = DivideLanes(((s >> 8 & 0xff) | 0x00ff0000) * a + (d >> 8 & kLanes) * rest);
    return rb | ag << 8;
}

// s added to d: colour d + s·a held at 1, alpha d's.
inline Pixel Plus(Pixel s, Pixel d) {
    Pixel a = s >> 24;
    if (a == 0) return d;
    Pixel rb = SaturateLanes((d & kLanes) + DivideLanes((s & kLanes) * a));
    Pixel g = std::min<Pixel>(255, (d >> 8 & 0xff) + Divide((s >> 8 & 0xff) * a));
    return (d & 0xff000000) | rb | g << 8;
}
}  // namespace one

#if defined(__SSE2__)
// Four pixels at a time: each channel widened to 16 bits, two pixels to a register, in the
// order blue, green, red, alpha.
namespace four {
struct Wide {
    __m128i low, high;
};

inline Wide Unpack(__m128i v) {
    __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
}

inline __m128i Pack(Wide w) {
    return _mm_packus_epi16(w.low, w.high);
}

// Each lane / 255, rounded, for lanes up to 255 * 255.
inline __m128i Divide(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i AlphaOf(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
}

inline __m128i Modulate(__m128i s, __m128i modulation) {
    Wide w = Unpack(s);
    return Pack({Divide(_mm_mullo_epi16(w.low, modulation)), Divide(_mm_mullo_epi16(w.high, modulation))});
}

inline __m128i Over(Wide s, Wide d) {
    const __m128i full = _mm_set1_epi16(255), alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto half = [&](__m128i sw, __m128i dw) {
        __m128i a = AlphaOf(sw);
        // The alpha lane takes 255·a, so that it comes out as a + d·(1 − a).
        return Divide(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(sw, alphaLanes), a),
                                    _mm_mullo_epi16(dw, _mm_sub_epi16(full, a))));
    };
    return Pack({half(s.low, d.low), half(s.high, d.high)});
}

inline __m128i Plus(Wide s, __m128i d) {
    const __m128i colourLanes = _mm_set_epi16(0, 255, 255, 255, 0, 255, 255, 255);
    auto half = [&](__m128i sw) {
        return _mm_and_si128(Divide(_mm_mullo_epi16(sw, AlphaOf(sw))), colourLanes);
    };
    return _mm_adds_epu8(d, Pack({half(s.low), half(s.high)}));
}
}  // namespace four
#endif

// How a blend mode combines a (modulated) source pixel with the target's.
struct Replace {
    static Pixel One(Pixel s, Pixel /*d*/) { return s; }
#if defined(__SSE2__)
    static __m128i Four(__m128i s, const Pixel* /*d*/) {
        return s;
    }
#endif
};

struct Over {
    static Pixel One(Pixel s, Pixel d) { return one::Over(s, d); }
#if defined(__SSE2__)
    static __m128i Four(__m128i s, const Pixel* d) {
        __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000)));
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(0xff000000))));
        if (opaque == 0xffff) return s;
        __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        return four::Over(four::Unpack(s), four::Unpack(target));
    }
#endif
};

struct Plus {
    static Pixel One(Pixel s, Pixel d) { return one::Plus(s, d); }
#if defined(__SSE2__)
    static __m128i Four(__m128i s, const Pixel* d) {
        return four::Plus(four::Unpack(s), _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
    }
#endif
};

template <class Combine, bool kModulated>
void ComposeBlock(const PixelBlock& block, SDL_Color m) {
    constexpr bool kSkipsClear = !std::is_same_v<Combine, Replace>;
#if defined(__SSE2__)
    const __m128i modulation = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000));
#endif
    for (int y = 0; y < block.height; ++y) {
        const Pixel* s = block.source + static_cast<std::ptrdiff_t>(y) * block.sourceStride;
        Pixel* d = block.target + static_cast<std::ptrdiff_t>(y) * block.targetStride;
        int x = 0;
#if defined(__SSE2__)
        // Rows of the target lie far apart: ask for the next but one early.
        if (y + 2 < block.height)
            _mm_prefetch(
                reinterpret_cast<const char*>(d + 2 * static_cast<std::ptrdiff_t>(block.targetStride)),
                _MM_HINT_T0);
        for (; x + 4 <= block.width; x += 4) {
            __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            if constexpr (kModulated) source = four::Modulate(source, modulation);
            if constexpr (kSkipsClear) {
                __m128i alpha = _mm_and_si128(source, alphaBits);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), Combine::Four(source, d + x));
        }
#endif
        for (; x < block.width; ++x)
            d[x] = Combine::One(kModulated ? one::Modulate(s[x], m) : s[x], d[x]);
    }
}

template <class Combine>
void ComposeModulated(const PixelBlock& block, SDL_Color m) {
    if (m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255)
        ComposeBlock<Combine, true>(block, m);
    else
        ComposeBlock<Combine, false>(block, m);
}
}  // namespace

bool ComposePixels(const PixelBlock& block, SDL_Color modulation, SDL_BlendMode blend) {
    switch (blend) {
        case SDL_BLENDMODE_NONE:
            ComposeModulated<Replace>(block, modulation);
            return true;
        case SDL_BLENDMODE_BLEND:
            ComposeModulated<Over>(block, modulation);
            return true;
        case SDL_BLENDMODE_ADD:
            ComposeModulated<Plus>(block, modulation);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
