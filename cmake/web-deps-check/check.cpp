// Runs in the browser: one call into each library of the web prefix, each with a result
// that only a working library gives. Prints "check ok" or the failed checks.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <fribidi.h>
#include <ft2build.h>
#include <freetype/config/ftoption.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sqlite3.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef CHECK_THREADS
#include <thread>
#endif

// The colour emoji font stores its glyphs as PNG in zlib-compressed tables.
#if !defined(FT_CONFIG_OPTION_USE_PNG) || !defined(FT_CONFIG_OPTION_USE_ZLIB)
#error "FreeType was built without PNG or zlib"
#endif

namespace {

// A plain int is enough even with the worker thread, because main joins it before touching the
// count again.
int failures = 0;

// Records a failure and carries on, so one run reports every failed check. The text in brackets is
// SDL's last error, which says nothing about checks on other libraries.
void Expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("check FAILED: %s (%s)\n", what, SDL_GetError());
        ++failures;
    }
}

// Arabic needs HarfBuzz to join: shaped, the word is narrower than its four
// letters set apart.
void CheckText() {
    TTF_Font* font = TTF_OpenFont("/font.ttf", 32);
    Expect(font != nullptr, "TTF_OpenFont");
    if (font == nullptr) return;
    // Script and direction stay set on the font, so they apply to the measurements and the
    // rendering below.
    Expect(TTF_SetFontScriptName(font, "Arab") == 0, "TTF_SetFontScriptName (HarfBuzz)");
    Expect(TTF_SetFontDirection(font, TTF_DIRECTION_RTL) == 0, "TTF_SetFontDirection");
    int joined = 0, apart = 0, h = 0;
    TTF_SizeUTF8(font, "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", &joined, &h);  // سلام
    TTF_SizeUTF8(font, "\xd8\xb3 \xd9\x84 \xd8\xa7 \xd9\x85", &apart, &h);
    int space = 0;
    TTF_SizeUTF8(font, " ", &space, &h);
    // The spaces keep the letters from joining but add their own width, so three are taken off:
    // with apart at 100 and a space of 8, the word must be narrower than 76.
    Expect(joined > 0 && joined < apart - 3 * space, "Arabic letters join");
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Cogniflux", SDL_Color{255, 255, 255, 255});
    Expect(text != nullptr && text->w > 50, "TTF_RenderUTF8_Blended");
    if (text != nullptr) {
        SDL_LockSurface(text);
        int inked = 0;
        for (int y = 0; y < text->h; ++y) {
            // The pitch is in bytes and the pointer steps in 4-byte pixels, hence the division.
            // Blended text is ARGB, so the top byte is the alpha, counted as ink above 128.
            const auto* row = static_cast<const Uint32*>(text->pixels) + y * text->pitch / 4;
            for (int x = 0; x < text->w; ++x) inked += (row[x] >> 24) > 128;
        }
        SDL_UnlockSurface(text);
        Expect(inked > 100, "rendered text has ink");
        SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
}

void CheckSqlite() {
    sqlite3* db = nullptr;
    Expect(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK,
           "sqlite3_open_v2");
    // The second insert hits the same key and overwrites 1 with 5, leaving one row.
    const char* sql =
        "CREATE TABLE t(k TEXT PRIMARY KEY, v INT);"
        "INSERT INTO t VALUES('a', 1) ON CONFLICT(k) DO UPDATE SET v = excluded.v;"
        "INSERT INTO t VALUES('a', 5) ON CONFLICT(k) DO UPDATE SET v = excluded.v;";
    Expect(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, "sqlite3 upsert");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT v + json_extract('{\"x\":2}', '$.x') FROM t", -1, &st, nullptr);
    // 5 from the upsert plus 2 from the JSON function gives 7; without the update it would be 3. A
    // failed prepare leaves st null, which is tested before stepping.
    Expect(st != nullptr && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 7, "sqlite3 query");
    // The statement has to go first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

int main(int, char**) {
    Expect(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, "SDL_Init");
    Expect(TTF_Init() == 0, "TTF_Init");
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    Expect(major > 0, "SDL_ttf built with HarfBuzz");

#ifdef CHECK_THREADS
    // The game draws text and writes its tables on workers.
    std::thread worker([] { CheckText(); CheckSqlite(); });
    worker.join();
#else
    CheckText();
    CheckSqlite();
#endif

    // Hebrew is right-to-left, the digits keep their order.
    const char* logical = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 42";  // שלום 42
    FriBidiChar in[32], out[32];
    FriBidiParType dir = FRIBIDI_PAR_ON;
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, logical, std::strlen(logical), in);
    // The neutral direction passed in is replaced by the one found from the first strong letter.
    // Seven code points come back in visual order: 4, 2, space, then the letters reversed, so the
    // first Hebrew letter (U+05E9) ends up at out[6].
    Expect(fribidi_log2vis(in, n, &dir, out, nullptr, nullptr, nullptr) != 0 && dir == FRIBIDI_PAR_RTL &&
               out[0] == '4' && out[1] == '2' && out[n - 1] == 0x05E9,
           "fribidi_log2vis");

    pugi::xml_document xml;
    Expect(xml.load_string("<game id='7'><name>x</name></game>") && xml.child("game").attribute("id").as_int() == 7,
           "pugixml");

    const auto json = nlohmann::json::parse(R"({"scores":[3,4]})");
    Expect(json["scores"][1] == 4, "nlohmann::json");

    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 10.0f);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    // Velocity is updated before position, so 60 steps fall 10 * 1830 / 3600 = 5.08 m, from 10 to
    // about 4.92.
    Expect(body->GetPosition().y < 6.0f && body->GetPosition().y > 4.0f, "box2d falls about 5 m in a second");

    // A picture written by stb and read back by SDL_image.
    const unsigned char rgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<unsigned char> png;
    // The callback must be a plain function pointer, so the lambda captures nothing and gets the
    // vector through ctx. It appends, so the output may come in several pieces. The last argument
    // is the row stride: 2 pixels of 3 bytes.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &png, 2, 2, 3, rgb, 6);
    Expect(png.size() > 8 && std::memcmp(png.data(), "\x89PNG", 4) == 0, "stbi_write_png_to_func");
    Expect((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0, "IMG_Init(PNG)");
    // The stream reads straight from png, which must outlive the load; the final 1 has the loader
    // close the stream.
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    Expect(picture != nullptr && picture->w == 2 && picture->h == 2, "IMG_Load_RW of a PNG");
    SDL_FreeSurface(picture);

    // A WAV made in memory, as the game makes its sounds.
    std::vector<unsigned char> wav(44 + 400, 0);
    auto put = [&](size_t at, const char* s) { std::memcpy(&wav[at], s, 4); };
    // Writes the value byte by byte, lowest first, as WAV requires.
    auto put32 = [&](size_t at, Uint32 v) { for (int i = 0; i < 4; ++i) wav[at + i] = (v >> (8 * i)) & 0xff; };
    put(0, "RIFF"), put32(4, 36 + 400), put(8, "WAVE"), put(12, "fmt "), put32(16, 16);
    // Two 16-bit fields share one call, the first in the low half: PCM format 1 with 1 channel,
    // later 2 bytes per frame with 16 bits per sample. 22050 frames of 2 bytes make 44100 bytes a
    // second.
    put32(20, 1 | (1 << 16)), put32(24, 22050), put32(28, 44100), put32(32, 2 | (16 << 16));
    put(36, "data"), put32(40, 400);
    // The device must be open before loading, since the mixer converts the sound to the device's
    // format.
    Expect(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) == 0, "Mix_OpenAudio");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    Expect(chunk != nullptr && chunk->alen > 0, "Mix_LoadWAV_RW");
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();

    TTF_Quit();
    SDL_Quit();
    // The outcome is in this line alone, as the exit code is 0 either way. The success format
    // ignores the extra argument.
    std::printf(failures == 0 ? "check ok\n" : "check failed: %d\n", failures);
    return 0;
}
