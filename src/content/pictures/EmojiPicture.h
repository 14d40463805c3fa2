#pragma once
// Pictures drawn from the colour emoji font. The font has one bitmap size, so a glyph is
// drawn once at its own size, trimmed to what it covers, and centred on a square canvas;
// the engine then scales that picture to wherever it is shown.
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace content {

// Side of the square pictures RenderEmojiPicture makes unless asked otherwise.
inline constexpr int kEmojiPictureSize = 128;

// A new ARGB8888 surface of sizePx x sizePx (the caller owns it) showing the emoji
// sequence utf8 (one emoji, a ZWJ sequence or a flag) centred with a small margin, or
// nullptr with a diagnostic line when the font is missing or draws nothing for it.
SDL_Surface* RenderEmojiPicture(std::string_view utf8, int sizePx = kEmojiPictureSize);

// The same with a font of the caller's own, opened from the emoji font's file at
// kEmojiPictureSize: a worker thread draws with a font object no other thread touches,
// since SDL_ttf fonts are not safe to share between threads. Logs like RenderEmojiPicture.
SDL_Surface* RenderEmojiPictureWith(TTF_Font* font, std::string_view utf8, int sizePx = kEmojiPictureSize);

}  // namespace content
