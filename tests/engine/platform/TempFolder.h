/*
 * Names a directory after the running test, empties it on construction and deletes it on
 * destruction, with helpers that write and read whole files byte for byte.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace enginetest {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "cogniflux-";
        // There is no test info outside a running test, hence the plain fallback name.
        name += info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : name) {
            if (c == '/' || c == '\\') c = '_';
        }
#ifndef _WIN32
        // Keeps processes running the same test at once out of each other's folder.
        name.append("-").append(std::to_string(getpid()));
#endif
        path_ = std::filesystem::temp_directory_path() / name;
        std::error_code ec;
        // Clears what an interrupted run left behind.
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
