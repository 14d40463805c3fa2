// Loading libcurl at run time: what is not a usable libcurl is refused with the reason, so
// the log says what to install.
#include <gtest/gtest.h>

#include <string>

#include "services/leaderboard/CurlLibrary.h"

namespace {

TEST(CurlLibraryTest, WhatIsNotAUsableLibcurlIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"/nonexistent/libcurl.so.4", "/nonexistent/libcurl.so.4: cannot open"},
                          Case{"libm.so.6", "libm.so.6 is not a usable libcurl (it lacks curl_global_init"}}) {
        EXPECT_EQ(services::CurlLibrary::Get(c.name), nullptr) << c.name;
        EXPECT_NE(services::CurlLibrary::LoadError(c.name).find(c.reason), std::string::npos)
            << services::CurlLibrary::LoadError(c.name);
    }
    ASSERT_NE(services::CurlLibrary::Get(), nullptr) << services::CurlLibrary::LoadError();
    EXPECT_EQ(services::CurlLibrary::LoadError(), "");
}

}  // namespace
