// Loading libcurl at run time: what is not a usable libcurl is refused with the reason, so
// the log says what to install.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/desktop/CurlLibrary.h"

namespace {

TEST(CurlLibraryTest, WhatIsNotAUsableLibcurlIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"/nonexistent/libcurl.so.4", "/nonexistent/libcurl.so.4: cannot open"},
                          Case{"libm.so.6", "libm.so.6 is not a usable libcurl (it lacks curl_global_init"}}) {
        EXPECT_EQ(engine::CurlLibrary::Get(c.name), nullptr) << c.name;
        EXPECT_NE(engine::CurlLibrary::LoadError(c.name).find(c.reason), std::string::npos)
            << engine::CurlLibrary::LoadError(c.name);
    }
    ASSERT_NE(engine::CurlLibrary::Get(), nullptr) << engine::CurlLibrary::LoadError();
    EXPECT_EQ(engine::CurlLibrary::LoadError(), "");
}

}  // namespace
