/*
 * Plays a text script against the running game. The whole text is parsed into commands before the
 * first one runs, so a malformed line is found at loading and not halfway through. Update then
 * takes commands in order from next_ and hands them to Run, which sends input to the event system
 * or checks what is shown; a false return ends the batch for that frame. Waits and drags last over
 * several frames through waitUntil_ and the drag fields, which Update consults before taking
 * another command. Quitting or failing sets done_, after which Update does nothing.
 */
#include "app/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/platform/Charconv.h"
#include "engine/render/ShapingBudget.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"

namespace app {

using engine::EventSystem;
using engine::GameObject;

bool ScriptRunner::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("The script " + path + " is not a file");
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxScriptBytes) {
        engine::Log::Error("The script " + path + " cannot be read or is larger than " +
                           std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("The script " + path + " cannot be read");
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only the bytes that really arrived, in case the file became shorter after it was
    // measured.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return LoadText(text, path);
}

std::optional<std::vector<ScriptCommand>> ScriptRunner::ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes all that is left, so the last line
        // still counts.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        // Files with Windows line endings leave a carriage return here, which would become part of
        // a path or an expected text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string reason;
        auto command = ParseLine(line, reason);
        if (!command) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        if (!command->name.empty()) commands.push_back(std::move(*command));
    }
    return commands;
}

// The old commands are dropped first, so a failed load leaves an empty script, not the previous
// one.
bool ScriptRunner::LoadText(std::string_view text, const std::string& source) {
    commands_.clear();
    next_ = 0;
    std::string error;
    auto commands = ParseScript(text, error);
    if (!commands) {
        std::fprintf(stderr, "script: %s %s\n", engine::Log::Printable(source).c_str(), error.c_str());
        return false;
    }
    commands_ = std::move(*commands);
    return true;
}

// Joins the lines to reuse the script parser. Unlike Load, which reports false to its caller, a
// malformed line here ends the application through Fail.
void ScriptRunner::SetCommands(std::vector<std::string> lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    if (!LoadText(text, "commands")) Fail("malformed commands");
}

// The caller must pass error empty: any text in it at the end is taken as a failure of this line.
std::optional<ScriptCommand> ScriptRunner::ParseLine(std::string_view raw, std::string& error) {
    if (raw.size() > kMaxLineBytes) {
        error = "a line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return std::nullopt;
    }
    std::istringstream in{std::string(raw)};
    ScriptCommand c;
    in >> c.name;
    if (c.name.empty() || c.name[0] == '#') return ScriptCommand{};
    // Takes the remainder of the line without its leading spaces; inner and trailing spaces stay,
    // since they may matter to typed or expected text.
    auto rest = [&] {
        std::string text;
        std::getline(in, text);
        size_t start = text.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : text.substr(start);
    };
    // Numbers as text first: a stream takes neither "nan" nor "inf" nor 1e400 reliably.
    auto numbers = [&](int count, int secondsAt) {
        // secondsAt is the index of the number that is a duration and gets the tighter range; -1
        // means there is none.
        for (int i = 0; i < count; ++i) {
            std::string word;
            double v = 0;
            if (!(in >> word)) return false;
            const char* begin = word.data();
            const auto [ptr, ec] = engine::FromChars(begin, begin + word.size(), v);
            // The whole word must be a number: "12px" stops at the p and is refused.
            if (ec != std::errc() || ptr != begin + word.size() || !std::isfinite(v) || std::abs(v) > 1e6) {
                return false;
            }
            if (i == secondsAt && (v < 0 || v > 86400)) return false;
            c.numbers.push_back(v);
        }
        return true;
    };
    const std::string shown = engine::Log::Printable(raw, 120);
    if (c.name == "wait") {
        if (!numbers(1, 0)) error = "wait needs seconds from 0 to 86400: " + shown;
    } else if (c.name == "tap" || c.name == "press" || c.name == "release") {
        if (!numbers(2, -1)) error = c.name + " needs X Y: " + shown;
    } else if (c.name == "drag") {
        if (!numbers(5, 4)) error = "drag needs X1 Y1 X2 Y2 S: " + shown;
    } else if (c.name == "click") {
        // The path is the rest of the line, so it may hold spaces; the path of expect-text ends at
        // the first one.
        c.path = rest();
        if (c.path.empty()) error = "click needs a path: " + shown;
    } else if (c.name == "key" || c.name == "type" || c.name == "screenshot") {
        c.text = rest();
        if (c.text.empty() && c.name != "type") error = c.name + " needs a value: " + shown;
    } else if (c.name == "expect-text") {
        in >> c.path;
        c.text = rest();
        if (c.path.empty()) error = "expect-text needs PATH TEXT: " + shown;
    } else if (c.name != "quit") {
        error = "unknown command: " + shown;
    }
    if (!error.empty()) return std::nullopt;
    return c;
}

void ScriptRunner::Fail(const std::string& why) {
    std::fprintf(stderr, "script: %s\n", why.c_str());
    done_ = true;
    if (auto* app = engine::Application::Instance()) app->Quit(1);
}

namespace {
// Persistent objects win over objects of the current scene at the same path.
GameObject* FindPath(const std::string& path) {
    if (GameObject* o = engine::SceneManager::Persistent()->FindByPath(path)) return o;
    return engine::SceneManager::Current()->FindByPath(path);
}
}  // namespace

// The path is taken by value because the coroutine outlives the call that started it. The redraw
// is requested before waiting, so that a still screen also has a new frame to capture.
engine::Sequence ScriptRunner::Capture(std::string path) {
    engine::Redraw::Request();
    engine::ShapingBudget::RequireCompleteFrame();
    co_await engine::EndOfFrame();
    engine::Renderer* r = engine::Renderer::Current();
    if (!r || !engine::ScreenCapture::CaptureToPNG(r->sdl(), SDL_Rect{0, 0, r->outputWidth(), r->outputHeight()}, path)) {
        Fail("screenshot " + path + " could not be written");
    }
}

// The indexes into n are not checked here: ParseLine has already made sure that each command has
// its numbers.
bool ScriptRunner::Run(const ScriptCommand& c) {
    EventSystem& events = EventSystem::Instance();
    const auto& n = c.numbers;
    const std::string& command = c.name;
    if (command == "wait") {
        waitUntil_ = engine::Time::unscaledTime + n[0];
        return false;
    }
    if (command == "tap" || command == "press" || command == "release") {
        const engine::Vec2 p{static_cast<float>(n[0]), static_cast<float>(n[1])};
        if (command == "tap") events.Tap(p);
        else if (command == "press") events.PointerDown(p);
        else events.PointerUp(p);
        return true;
    }
    if (command == "drag") {
        dragging_ = true;
        dragFrom_ = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        dragTo_ = {static_cast<float>(n[2]), static_cast<float>(n[3])};
        dragStart_ = engine::Time::unscaledTime;
        dragSeconds_ = n[4];
        events.PointerDown(dragFrom_);
        return false;
    }
    if (command == "click") {
        GameObject* o = FindPath(c.path);
        // Fail returns nothing, so the comma expression supplies the false that ends the batch.
        if (!o || !o->activeInHierarchy()) return Fail("click: no active object at " + c.path), false;
        events.Tap(o->transform()->WorldRect().center());
        return true;
    }
    if (command == "key") {
        const std::string& name = c.text;
        if (name == "Escape" || name == "Back") {
            // The keyboard focus gets the key first; onBack runs only when it was not used there.
            if (engine::KeyboardFocus::Instance().Key(SDLK_ESCAPE, false)) return true;
            if (auto* app = engine::Application::Instance(); app && app->onBack) app->onBack();
            return true;
        }
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) return Fail("key: unknown key " + name), false;
        events.Key(key);
        return true;
    }
    if (command == "type") {
        events.TextInput(c.text);
        return true;
    }
    if (command == "screenshot") {
        // Ending the batch keeps later commands from running in this frame ahead of the capture.
        StartCoroutine(Capture(c.text));
        return false;
    }
    if (command == "expect-text") {
        GameObject* o = FindPath(c.path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        // Lets a path name a button or card whose label is a child object.
        if (o && !text) text = o->GetComponentInChildren<engine::Text>(true);
        if (!text) return Fail("expect-text: no text at " + c.path), false;
        if (text->text() != c.text) {
            return Fail("expect-text: " + c.path + " shows \"" + text->text() + "\", expected \"" + c.text + "\""), false;
        }
        return true;
    }
    // quit
    done_ = true;
    // Exit code 0 tells a completed script from a failed one, which ends with 1.
    if (auto* app = engine::Application::Instance()) app->Quit(0);
    return false;
}

void ScriptRunner::Update() {
    if (done_) return;
    // A window that sleeps while nothing moves still runs the next command on time.
    if (dragging_) engine::WakeUp::In(0);
    else if (next_ < commands_.size()) engine::WakeUp::At(waitUntil_);
    if (dragging_) {
        // A drag from x 100 to 300 over 2 seconds is at t = 0.25 after half a second, so at x 150.
        // Zero seconds gives 1.0 at once, which also avoids dividing by zero.
        double t = dragSeconds_ > 0 ? (engine::Time::unscaledTime - dragStart_) / dragSeconds_ : 1.0;
        float k = static_cast<float>(std::min(1.0, t));
        engine::Vec2 p = dragFrom_ + (dragTo_ - dragFrom_) * k;
        EventSystem::Instance().PointerMove(p);
        if (k < 1) return;
        // k is 1 here, so the release lands on the end point, and the next commands may follow in
        // the same frame.
        EventSystem::Instance().PointerUp(p);
        dragging_ = false;
    }
    // The small slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1, yet must
    // end a wait of 1 second.
    if (engine::Time::unscaledTime + 1e-9 < waitUntil_) return;
    for (int ran = 0; ran < kCommandsPerFrame && next_ < commands_.size() && !done_; ++ran) {
        // next_ moves on before the command runs, so one that returns false is not repeated in the
        // next frame.
        if (!Run(commands_[next_++])) return;
    }
}

}  // namespace app
