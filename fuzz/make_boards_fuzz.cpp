// A --make-boards request as the command line reads it. A request may ask for hours of
// work (a time budget up to an hour, up to 100000 boards); a valid one has its budget and
// board count cut to a few milliseconds and two boards, everything else as it came.
#include <nlohmann/json.hpp>
#include <sstream>

#include "FuzzSupport.h"
#include "game/games/g13_word_search/BoardMaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();  // quiet log
    std::string request(fuzz::Text(data, size));
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(request, nullptr, false);
    if (parsed.is_object()) {
        auto cut = [&](const char* key, int64_t most) {
            if (parsed.contains(key) && parsed[key].is_number_integer() && parsed[key].get<int64_t>() > most) parsed[key] = most;
        };
        cut("time_budget_ms", 3);
        cut("boards", 2);
        if (!parsed.contains("time_budget_ms")) parsed["time_budget_ms"] = 3;
        request = parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    std::ostringstream out, err;
    const int code = game::wordsearch::MakeBoards(request, out, err);
    if (code != 0 && code != 2) __builtin_trap();
    if (code == 2 && err.str().empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
