#include "app/ScriptRunner.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/ShapingBudget.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace app {

using engine::EventSystem;
using engine::GameObject;

bool ScriptRunner::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("The script " + path + " cannot be read");
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    return true;
}

void ScriptRunner::Fail(const std::string& why) {
    std::fprintf(stderr, "script: %s\n", why.c_str());
    done_ = true;
    if (auto* app = engine::Application::Instance()) app->Quit(1);
}

namespace {
GameObject* FindPath(const std::string& path) {
    if (GameObject* o = engine::SceneManager::Persistent()->FindByPath(path)) return o;
    return engine::SceneManager::Current()->FindByPath(path);
}
}  // namespace

engine::Sequence ScriptRunner::Capture(std::string path) {
    engine::Redraw::Request();
    engine::ShapingBudget::RequireCompleteFrame();
    co_await engine::EndOfFrame();
    engine::Renderer* r = engine::Renderer::Current();
    if (!r || !engine::ScreenCapture::CaptureToPNG(r->sdl(), SDL_Rect{0, 0, r->outputWidth(), r->outputHeight()}, path)) {
        Fail("screenshot " + path + " could not be written");
    }
}

bool ScriptRunner::RunLine(const std::string& raw) {
    std::istringstream in(raw);
    std::string command;
    in >> command;
    if (command.empty() || command[0] == '#') return true;
    auto rest = [&] {
        std::string text;
        std::getline(in, text);
        size_t start = text.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : text.substr(start);
    };
    EventSystem& events = EventSystem::Instance();
    if (command == "wait") {
        double s = 0;
        if (!(in >> s) || s < 0) return Fail("wait needs seconds: " + raw), false;
        waitUntil_ = engine::Time::unscaledTime + s;
        return false;
    }
    if (command == "tap" || command == "press" || command == "release") {
        float x = 0, y = 0;
        if (!(in >> x >> y)) return Fail(command + " needs X Y: " + raw), false;
        if (command == "tap") events.Tap({x, y});
        else if (command == "press") events.PointerDown({x, y});
        else events.PointerUp({x, y});
        return true;
    }
    if (command == "drag") {
        float x1, y1, x2, y2, s;
        if (!(in >> x1 >> y1 >> x2 >> y2 >> s) || s < 0) return Fail("drag needs X1 Y1 X2 Y2 S: " + raw), false;
        dragging_ = true;
        dragFrom_ = {x1, y1};
        dragTo_ = {x2, y2};
        dragStart_ = engine::Time::unscaledTime;
        dragSeconds_ = s;
        events.PointerDown(dragFrom_);
        return false;
    }
    if (command == "click") {
        std::string path = rest();
        GameObject* o = FindPath(path);
        if (!o || !o->activeInHierarchy()) return Fail("click: no active object at " + path), false;
        events.Tap(o->transform()->WorldRect().center());
        return true;
    }
    if (command == "key") {
        std::string name = rest();
        if (name == "Escape" || name == "Back") {
            if (auto* app = engine::Application::Instance(); app && app->onBack) app->onBack();
            return true;
        }
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) return Fail("key: unknown key " + name), false;
        events.Key(key);
        return true;
    }
    if (command == "type") {
        events.TextInput(rest());
        return true;
    }
    if (command == "screenshot") {
        std::string file = rest();
        if (file.empty()) return Fail("screenshot needs a file"), false;
        StartCoroutine(Capture(file));
        return false;
    }
    if (command == "expect-text") {
        std::string path, expected;
        in >> path;
        expected = rest();
        GameObject* o = FindPath(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (o && !text) text = o->GetComponentInChildren<engine::Text>(true);
        if (!text) return Fail("expect-text: no text at " + path), false;
        if (text->text() != expected) {
            return Fail("expect-text: " + path + " shows \"" + text->text() + "\", expected \"" + expected + "\""), false;
        }
        return true;
    }
    if (command == "quit") {
        done_ = true;
        if (auto* app = engine::Application::Instance()) app->Quit(0);
        return false;
    }
    Fail("unknown command: " + raw);
    return false;
}

void ScriptRunner::Update() {
    if (done_) return;
    if (dragging_) {
        double t = dragSeconds_ > 0 ? (engine::Time::unscaledTime - dragStart_) / dragSeconds_ : 1.0;
        float k = static_cast<float>(std::min(1.0, t));
        engine::Vec2 p = dragFrom_ + (dragTo_ - dragFrom_) * k;
        EventSystem::Instance().PointerMove(p);
        if (k < 1) return;
        EventSystem::Instance().PointerUp(p);
        dragging_ = false;
    }
    if (engine::Time::unscaledTime + 1e-9 < waitUntil_) return;
    while (next_ < lines_.size() && !done_) {
        if (!RunLine(lines_[next_++])) return;
    }
}

}  // namespace app
