// The float reader and writer the web build uses in place of std::from_chars and
// std::to_chars answer as those do: the same value, end and error for every form the game's
// readers meet, and the same shortest text for any float or double.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/platform/Charconv.h"

namespace {

// Reads the same text with the standard function and the engine's, then compares the error, the
// place where reading stopped and the value.
template <class T>
void ExpectSameAsFromChars(const char* text) {
    const char* last = text + std::strlen(text);
    // None of the texts spells -7, so a value still at -7 shows that the reader did not write to
    // it.
    T expected = T(-7), got = T(-7);
    const auto want = std::from_chars(text, last, expected);
    const auto have = engine::FloatFromChars(text, last, got);
    EXPECT_EQ(have.ec, want.ec) << text;
    // Compared as offsets, the ends tell how much was read: "3abc" stops at 1 and "12 " at 2.
    EXPECT_EQ(have.ptr - text, want.ptr - text) << text;
    // NaN is not equal to itself, so this skips the value check for it; its error and end were
    // compared above.
    if (want.ec == std::errc() && expected == expected) {
        EXPECT_EQ(got, expected) << text;
    }
    if (want.ec != std::errc()) {
        EXPECT_EQ(got, T(-7)) << text << ": a refused text leaves the value alone";
    }
}

TEST(FromCharsTest, FloatsReadAsStdFromCharsReadsThem) {
    // Both types are needed because the range differs: 1e-300 fits a double but is too small for a
    // float.
    for (const char* text : {"0", "-0", "1", "172.80", "0.05", "-2.5e3", "1e-300", ".5", "5.", "3abc", "12 ", "1e",
                             "1e+", "inf", "-infinity", "nan", "NaN", "1e999", "-1e999", "1e-999", "0x1p3", "0X10", "",
                             "-", " 1", "+1", "\t2", "abc", "..5", "1.2.3", "1,5"}) {
        ExpectSameAsFromChars<float>(text);
        ExpectSameAsFromChars<double>(text);
    }
}

template <class T>
std::string Expected(T value) {
    // The shortest text of a double has at most 24 characters, as in -1.7976931348623157e+308, so
    // 64 bytes are enough and the error is not looked at.
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
template <class T>
std::string Written(T value) {
    char buffer[64];
    const auto result = engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    // No number is written as "(error)", so a refused write shows up as a mismatch.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "(error)";
}

TEST(CharconvTest, FloatsAreWrittenAsStdToCharsWritesThem) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 172.8f, 12.5f, 40.0f, 0.1f, 0.05f, 1e-4f, 1e-5f, 123456.0f, 1234567.0f,
                            1e20f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -2.5f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float f : floats) EXPECT_EQ(Written(f), Expected(f)) << Expected(f);
    const double doubles[] = {0.0, 1.0, 2.5, 0.1, 1e-7, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 123456789012.0,
                              0.30000000000000004};
    for (double d : doubles) EXPECT_EQ(Written(d), Expected(d)) << Expected(d);
    // Random bit patterns reach every exponent and digit count.
    std::mt19937_64 random(7);
    // The fixed seed gives the same sequence on each run, so a failing value can be met again.
    for (int i = 0; i < 20000; ++i) {
        const auto bits32 = static_cast<std::uint32_t>(random());
        float f;
        // Copying the bytes gives the float with exactly these bits; a conversion would only give
        // the nearest float to the integer.
        std::memcpy(&f, &bits32, sizeof f);
        // Many bit patterns are NaN and are left out here, while infinities stay in.
        if (f == f) {
            ASSERT_EQ(Written(f), Expected(f)) << Expected(f);
        }
        const std::uint64_t bits64 = random();
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        if (d == d) {
            ASSERT_EQ(Written(d), Expected(d)) << Expected(d);
        }
    }
}

TEST(CharconvTest, AShortBufferIsRefused) {
    // 172.8 needs five characters and only three fit.
    char buffer[3];
    EXPECT_EQ(engine::FloatToChars(buffer, buffer + sizeof buffer, 172.8f).ec, std::errc::value_too_large);
}

}  // namespace
