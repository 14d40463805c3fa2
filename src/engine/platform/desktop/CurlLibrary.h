#pragma once
// libcurl, opened at run time the first time an online leaderboard is made. A game that
// never talks to a leaderboard service never maps it, nor the dozen libraries it brings
// along (TLS, Kerberos, LDAP, SSH, ...): about 5 MiB of resident memory at start.
//
// curl.h is still included for its types and constants; only the calls go through the
// pointers below, looked up once per process. A machine without libcurl gets one log line
// and no library: the caller then behaves as if the service could not be reached.
#include <curl/curl.h>

#include <string>

namespace engine {

class CurlLibrary {
public:
    // Tried in order: the usual libcurl, then the GnuTLS build that Debian and Ubuntu
    // install on their own (same interface).
    static constexpr const char* kDefaultNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

    // The library opened from name ("" for the defaults above) and initialised, the same
    // one for every caller, loaded on the first call (thread-safe). nullptr when it cannot
    // be loaded or lacks a function; that is logged once for each name.
    static const CurlLibrary* Get(const std::string& name = "");

    // Why Get(name) gives nullptr ("" when it does not); loads the library first if need be.
    static std::string LoadError(const std::string& name = "");

    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_reset) easyReset = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;  // variadic, called like curl_easy_setopt
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;  // variadic, likewise
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_escape) easyEscape = nullptr;
    decltype(&::curl_free) curlFree = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

    std::string path;  // the name it was opened under, for the log

private:
    CurlLibrary() = default;
    friend struct CurlLibraryLoader;
};

}  // namespace engine
