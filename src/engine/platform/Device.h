#pragma once
// What the game asks of the device it runs on: the system language, a stable id, the
// per-user data folder, opening links, quitting, the clipboard and the screen saver.
// Main-thread use is the rule; the getters are safe from workers too.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    // ISO code of the player's language: "de", "zh_CN", "pt_BR". The override (the --lang
    // flag) wins, then the system's preferred locales, then LC_ALL / LC_MESSAGES / LANG,
    // then "en".
    static std::string SystemLanguage();
    // English name of SystemLanguage()'s language ("German", "Chinese"), "Unknown" when
    // the code is not one we know.
    static std::string SystemLanguageName();
    // An empty code clears the override; a code that is not shaped like a locale is
    // logged and ignored.
    static void SetLanguageOverride(std::string_view code);
    // "de_DE.UTF-8" -> "de_DE", "pt-br" -> "pt_BR", "zh-Hans-CN" -> "zh_CN", "sr@latin" ->
    // "sr"; "" when the text is no locale ("C", "POSIX", garbage).
    static std::string NormalizeLanguageCode(std::string_view locale);
    static std::string LanguageName(std::string_view isoCode);

    // Who makes the program and its name: the default data folder is SDL's per-user path
    // for them (<user data>/<organisation>/<application>). Set at start-up, before the
    // folder is first asked for; until then the default is a temporary folder.
    static void SetAppIdentity(std::string organisation, std::string application);
    // The per-user writable folder, without a trailing separator. SetDataFolder creates the
    // folder when it is missing and returns false (with a log line) when it cannot.
    static std::string DataFolder();
    static bool SetDataFolder(const std::string& path);

    // 32 lowercase hex digits, made once and kept in DataFolder()/device-id and under
    // "DeviceId" in the preference store; a damaged copy is restored from the other. A
    // file that is there but cannot be read is never replaced: without the store's copy,
    // the run uses an id of its own that is not kept (and says so in the log).
    static std::string UniqueIdentifier();
    // Removes the id from its file and the preference store: the next UniqueIdentifier()
    // makes a new one, as on a first start. False (with a log line) when the file stays.
    static bool ForgetIdentifier();

    // Only http and https links are opened; anything else, and a link the system fails to
    // open, is logged as a failure and returns false. Headless runs log the link instead of
    // launching a browser.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
    // The last link OpenURL accepted, "" when none: lets tests see what a button opened.
    static std::string LastOpenedURL();
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // The main loop ends the app at the end of the frame in which Quit() was called.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    static void SetClipboardText(std::string_view text);
    static std::string ClipboardText();

    static void KeepScreenOn();
    static bool ScreenKeptOn();

    // Writes path + ".tmp", flushes it to disk and renames it over path, so a crash leaves
    // either the old file or the whole new one. Returns false with a log line on failure.
    static bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size);
};

}  // namespace engine
