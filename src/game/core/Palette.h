#pragma once
// The one palette of every screen and game.
#include "engine/core/Math.h"

namespace game::palette {

inline constexpr engine::Color backgroundTop = engine::Color::Hex(0xF4F1FB);
inline constexpr engine::Color backgroundBottom = engine::Color::Hex(0xE3ECFA);
inline constexpr engine::Color card = engine::Color::Hex(0xFFFFFF);
inline constexpr float cardShadow = 0.18f;
inline constexpr engine::Color primary = engine::Color::Hex(0x5B5BD6);
inline constexpr engine::Color primarySoft = engine::Color::Hex(0xE6E6FA);
// The primary deep enough to be read on the soft primary (5.4:1, where the primary itself
// reads at 4.4:1): the labels of quiet buttons.
inline constexpr engine::Color primaryDeep = engine::Color::Hex(0x4B4BC8);
inline constexpr engine::Color accent = engine::Color::Hex(0xFF9F43);
inline constexpr engine::Color text = engine::Color::Hex(0x1B1F3B);
// A shade darker than #6B7194, which reads at only 4.0:1 on the background's lower colour:
// muted text stays above WCAG AA's 4.5:1 on the background, cards and the soft primary.
inline constexpr engine::Color muted = engine::Color::Hex(0x5E6488);
inline constexpr engine::Color correct = engine::Color::Hex(0x75D471);
inline constexpr engine::Color wrong = engine::Color::Hex(0xEC4946);
// The wrong colour deep enough to carry white text (6.6:1) and to be read on the soft
// primary (5.3:1): what deletes.
inline constexpr engine::Color danger = engine::Color::Hex(0xB3261E);
inline constexpr engine::Color scrim = engine::Color::Hex(0x1B1F3B, 0.55f);

inline constexpr float cardRadius = 16;
inline constexpr float buttonRadius = 12;
// At 60 or more, so MakeButton gives a button of this height the body font size.
inline constexpr float buttonHeight = 64;

namespace type {
inline constexpr int title = 44;
inline constexpr int heading = 30;
inline constexpr int body = 24;
inline constexpr int small = 18;
inline constexpr int score = 64;
}  // namespace type

}  // namespace game::palette
