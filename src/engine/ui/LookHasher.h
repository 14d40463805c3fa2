#pragma once
// Folds the values that decide a graphic's look into one number (FNV-1a over their bits),
// so that a frame can tell cheaply which widgets look as they did.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class LookHasher {
public:
    LookHasher& Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ull;
        }
        return *this;
    }
    LookHasher& Add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Add(uint64_t(bits));
    }
    LookHasher& Add(const void* pointer) { return Add(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }
    LookHasher& Add(std::string_view text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ull;
        }
        return Add(uint64_t(text.size()));
    }
    LookHasher& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
    LookHasher& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    // Never 0, which means "unknown".
    uint64_t Get() const { return hash_ ? hash_ : 1; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
