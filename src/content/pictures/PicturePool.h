#pragma once
// The pool pictures as resources: "picture/<name>" ("picture/apple") through
// engine::Resources, each drawn from the emoji font on first use and then kept for the
// life of the process, so a board refill with pictures already shown draws no glyph.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace content {

class PicturePool {
public:
    static constexpr std::string_view kPrefix = "picture/";

    // The resource path of a pool picture.
    static std::string Path(std::string_view name) { return std::string(kPrefix) + std::string(name); }

    // Registers the "picture/" provider; calling it again does nothing.
    static void Register();

    // The pool picture of that name, drawn once and kept; nullptr (with a log line) for a
    // name outside the pool or when the emoji font cannot draw it.
    static std::shared_ptr<engine::Sprite> Load(std::string_view name);

    // How many pictures the provider has drawn so far (a benchmark and test probe).
    static int RenderCount();
};

}  // namespace content
