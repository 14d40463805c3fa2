#pragma once
// Device tokens: 32 random bytes from the system's generator, handed to the device once as
// 64 hex digits. The service stores only their SHA-256, so a copy of the database lets
// nobody write in a device's name.
#include <optional>
#include <string>
#include <string_view>

namespace server {

// nullopt when the system's random source fails.
std::optional<std::string> NewToken();
std::string HashToken(std::string_view token);
// Compares two hashes in time that does not depend on where they differ.
bool SameHash(std::string_view a, std::string_view b);

}  // namespace server
