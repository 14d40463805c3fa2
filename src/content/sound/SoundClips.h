#pragma once
// Turns the synthesized sounds into engine clips registered under their bank names
// (engine::AudioClips::Get("correct"), …).
namespace content {

// Synthesizes the bank and registers every sound; when the mixer is already open the
// clips are converted for it now rather than on their first play. Returns how many
// clips were registered.
int RegisterSoundClips();

}  // namespace content
