#pragma once
// Writing parts into a song: chords, bass lines, arpeggios, drum beats and melodies, from
// a key, a chord progression and step patterns.
//
// Step patterns have one character per sixteenth note and repeat for the whole song:
//   'x' a hit, 'o' a soft hit, '-' holds the previous hit one step longer, '.' a rest;
// bass lines also use '8' (the root an octave up) and '5' (the fifth).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sfxgen/Sequencer.h"

namespace sfx {

using Scale = std::array<int, 7>;  // semitones above the root
namespace scales {
inline constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
inline constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
inline constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};
inline constexpr Scale kLydian{0, 2, 4, 6, 7, 9, 11};
inline constexpr Scale kMixolydian{0, 2, 4, 5, 7, 9, 10};
inline constexpr Scale kPhrygian{0, 1, 3, 5, 7, 8, 10};
inline constexpr Scale kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
}  // namespace scales

struct Harmony {
    int root;                      // MIDI note of degree 0
    Scale scale;
    std::vector<int> progression;  // chord roots as scale degrees, cycling
    int barsPerChord = 1;
};

// The MIDI note of a scale degree; degrees past 6 or below 0 go up or down octaves.
int NoteOf(const Harmony& harmony, int degree);
// The degree of the chord that sounds in `bar`.
int ChordAt(const Harmony& harmony, int bar);

// Chords of `tones` stacked thirds, `octave` octaves from the root, spread in pan: struck on
// the hits of `steps`, or held through each chord of the progression.
void AddChordHits(Song& song, const Harmony& harmony, Instrument instrument, const std::string& steps, int octave,
                  int tones, float velocity);
void AddChords(Song& song, const Harmony& harmony, Instrument instrument, int octave, int tones, float velocity);
void AddBassLine(Song& song, const Harmony& harmony, const std::string& steps, int octave, float velocity);
// Chord tones in the order given by the digits of `order` (0 the chord root, 3 the root an
// octave up), one every `stepBeats`.
void AddArpeggio(Song& song, const Harmony& harmony, Instrument instrument, const std::string& order,
                 double stepBeats, int octave, float velocity, float pan);
void AddBeat(Song& song, Instrument instrument, const std::string& steps, float velocity, float pan = 0,
             int midi = 45);
// A generated tune over bars [fromBar, toBar): a rhythm and a contour chosen by `seed`, that
// lands on chord tones on strong beats, and repeats as phrases do.
void AddMelody(Song& song, const Harmony& harmony, Instrument instrument, std::uint64_t seed, int octave,
               float velocity, int fromBar, int toBar);

}  // namespace sfx
