#pragma once
// Turns the synthesized sounds into engine clips registered under their bank names
// (engine::AudioClips::Get("correct"), …).
namespace content {

// Synthesizes the bank and registers every sound; when the mixer is already open the
// clips are converted for it now rather than on their first play. Returns how many
// clips were registered.
int RegisterSoundClips();

// The same without making start-up wait for it (the bank takes 16-30 ms): registers a
// silent pending clip under every name at once and synthesizes the bank on a worker; the
// main-thread queue then gives each clip its bytes. A one-shot played before that is
// skipped; music asked for before that starts when its clip arrives.
void StartSoundClips();
// Main thread: waits for the worker and gives the clips their bytes now if the queue has
// not yet (quitting, tests). Returns how many clips got them; 0 when nothing was started.
int FinishSoundClips();

}  // namespace content
