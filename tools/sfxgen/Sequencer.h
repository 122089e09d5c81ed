#pragma once
// A song is a list of notes on a beat grid; rendering it gives a loop whose last sample leads
// seamlessly into its first: tails and echoes of the end ring on at the start.
#include <cstddef>
#include <vector>

#include "sfxgen/Buffer.h"
#include "sfxgen/Instruments.h"

namespace sfx {

struct Note {
    double beat;   // onset, from the start of the song
    double beats;  // held for
    int midi;
    float velocity;
    Instrument instrument;
    float pan = 0;
};

struct Song {
    double bpm = 120;
    int bars = 8;
    int beatsPerBar = 4;
    std::vector<Note> notes{};
    float reverb = 0.25f;     // wet share
    float echo = 0.2f;        // wet share
    double echoBeats = 0.75;  // the left repeat; the right one waits twice as long
    int channels = 2;
    float peak = 0.85f;
};

double SecondsPerBeat(const Song& song);
std::size_t LoopFrames(const Song& song);
Buffer RenderSong(const Song& song);

}  // namespace sfx
