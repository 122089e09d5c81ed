/*
 * Turns step patterns, a chord progression and a seed into notes appended to a Song. ForEachHit
 * finds the hits of a pattern and how long they hold, ChordAt gives the chord of the bar a hit
 * falls in, and NoteOf turns scale degrees into MIDI notes. The song's bars and beats per bar must
 * be set before parts are added, because pattern lengths come from them. Parts are appended one
 * after another, so the note list as a whole is not in time order.
 */
#include "sfxgen/Compose.h"

#include <algorithm>

#include "sfxgen/Random.h"

namespace sfx {
namespace {

constexpr double kStep = 0.25;     // beats per pattern step
constexpr double kLegato = 0.92;   // a held note leaves a hair of air before the next

// Rounds down where plain C++ division rounds towards zero: -1 over 7 gives -1, not 0. `b` must be
// positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The 4 goes with kStep: four steps of a quarter beat. Change both together.
int StepsPerBar(const Song& song) { return song.beatsPerBar * 4; }

// Calls `play(step, length, accent, symbol)` for every hit of a pattern played `total` steps
// long, repeating it as needed (a hold may run on into the repeat).
template <class Play>
void ForEachHit(const std::string& steps, int total, Play&& play) {
    // The pattern must not be empty, or the modulo below divides by zero.
    const int n = static_cast<int>(steps.size());
    for (int step = 0; step < total; ++step) {
        const char symbol = steps[static_cast<std::size_t>(step % n)];
        // Holds were already counted by the hit before them. One that follows a rest makes no
        // sound.
        if (symbol == '.' || symbol == '-') continue;
        // In "--x-" the hit at step 2 takes the hold at 3 and the two that open the repeat, so its
        // length is 4. Stopping at `n` ends the count when all other steps are holds.
        int length = 1;
        while (length < n && steps[static_cast<std::size_t>((step + length) % n)] == '-') ++length;
        play(step, length, symbol == 'o' ? 0.55f : 1.0f, symbol);
    }
}

// The pattern once through, holds stopping at its end.
template <class Play>
void ForEachHit(const std::string& steps, Play&& play) {
    const int n = static_cast<int>(steps.size());
    ForEachHit(steps, n, [&](int step, int length, float accent, char symbol) {
        play(step, std::min(length, n - step), accent, symbol);
    });
}

// The pattern repeated over the whole song.
template <class Play>
void ForEachHit(const Song& song, const std::string& steps, Play&& play) {
    ForEachHit(steps, song.bars * StepsPerBar(song), play);
}

// Stacks every other scale degree: from degree 0 of a major scale on 60, three tones are 60, 64
// and 67.
std::vector<int> ChordTones(const Harmony& harmony, int degree, int tones) {
    std::vector<int> notes;
    for (int i = 0; i < tones; ++i) notes.push_back(NoteOf(harmony, degree + 2 * i));
    return notes;
}

// Keeps a tune inside its range by turning it back at the edges.
int Bounce(int degree, int low, int high) {
    // Reflects once: with a top of 14, degree 16 becomes 12.
    if (degree > high) return 2 * high - degree;
    if (degree < low) return 2 * low - degree;
    return degree;
}

// Strong beats sit on the root, third or fifth of the chord that sounds.
int NearestChordTone(const Harmony& harmony, int bar, int degree) {
    const int chord = ChordAt(harmony, bar);
    // Steps above the chord root, folded into 0 to 6 even when the difference is negative.
    auto offset = [&] { return ((degree - chord) % 7 + 7) % 7; };
    while (offset() % 2 != 0 || offset() == 6) ++degree;
    // The search only climbs, so 5 steps above the root moves on to the next root at 7. The result
    // may lie up to two steps above the range Bounce keeps.
    return degree;
}

// The rhythm and contour that PlayPhrase plays. `moves` is cycled with a modulo and must not be
// empty.
struct Phrase {
    std::string rhythm;      // a step pattern of 'x', '-' and '.'
    std::vector<int> moves;  // the contour: scale steps from hit to hit
    Instrument instrument;
    int transpose;
    float velocity;
};

// One phrase from step `first`, cut at `end`. An answering phrase starts high and mirrors the
// contour, so the tune asks and answers.
void PlayPhrase(Song& song, const Harmony& harmony, const Phrase& phrase, int first, int end, bool answer) {
    const int stepsPerBar = StepsPerBar(song);
    // A question starts an octave of seven degrees above the chord root, an answer four degrees
    // higher still.
    int degree = ChordAt(harmony, first / stepsPerBar) + (answer ? 11 : 7);
    std::size_t hit = 0;
    ForEachHit(phrase.rhythm, [&](int s, int length, float, char) {
        // Leaves out hits that begin at or after `end`, before they use up a move. A hold begun
        // earlier keeps its full length.
        if (first + s >= end) return;
        const int move = phrase.moves[hit++ % phrase.moves.size()];
        degree = Bounce(degree + (answer ? -move : move), 4, 14);
        // Every eighth step, two beats, is pulled onto the chord. The corrected degree is kept, so
        // the next move starts from it.
        if (s % 8 == 0) degree = NearestChordTone(harmony, (first + s) / stepsPerBar, degree);
        song.notes.push_back({(first + s) * kStep, length * kStep * kLegato, NoteOf(harmony, degree) + phrase.transpose,
                              phrase.velocity, phrase.instrument, 0.15f});
    });
}

}  // namespace

int NoteOf(const Harmony& harmony, int degree) {
    // With a major scale on 60, degree -1 gives octave -1 and index 6: 60 - 12 + 11 = 59.
    const int octave = FloorDiv(degree, 7);
    return harmony.root + 12 * octave + harmony.scale[static_cast<std::size_t>(degree - 7 * octave)];
}

int ChordAt(const Harmony& harmony, int bar) {
    // With two bars per chord and four chords, bars 0 and 1 give index 0 and bar 8 starts again at
    // 0. The progression must not be empty, nor `barsPerChord` zero.
    const int index = (bar / harmony.barsPerChord) % static_cast<int>(harmony.progression.size());
    return harmony.progression[static_cast<std::size_t>(index)];
}

void AddChordHits(Song& song, const Harmony& harmony, Instrument instrument, const std::string& steps, int octave,
                  int tones, float velocity) {
    ForEachHit(song, steps, [&](int step, int length, float accent, char) {
        // The bar where the hit starts decides the chord, even if the hold runs into the next bar.
        const std::vector<int> chord = ChordTones(harmony, ChordAt(harmony, step / StepsPerBar(song)), tones);
        for (std::size_t i = 0; i < chord.size(); ++i) {
            // Three tones pan to -0.6, 0 and 0.6. A lone tone takes 0.5, the centre, instead of
            // dividing by zero.
            const float spread = chord.size() > 1 ? static_cast<float>(i) / static_cast<float>(chord.size() - 1) : 0.5f;
            song.notes.push_back({step * kStep, length * kStep * kLegato, chord[i] + 12 * octave, velocity * accent,
                                  instrument, -0.6f + 1.2f * spread});
        }
    });
}

void AddChords(Song& song, const Harmony& harmony, Instrument instrument, int octave, int tones, float velocity) {
    // One hit and holds for the rest of the chord, 32 characters for two bars of four beats, so
    // the repeat strikes with each chord change.
    const std::string held = "x" + std::string(static_cast<std::size_t>(harmony.barsPerChord * StepsPerBar(song) - 1), '-');
    AddChordHits(song, harmony, instrument, held, octave, tones, velocity);
}

void AddBassLine(Song& song, const Harmony& harmony, const std::string& steps, int octave, float velocity) {
    ForEachHit(song, steps, [&](int step, int length, float accent, char symbol) {
        const int degree = ChordAt(harmony, step / StepsPerBar(song));
        int note = NoteOf(harmony, degree) + 12 * octave;
        if (symbol == '8') note += 12;
        // Four scale steps up, so the interval follows the scale: on degree 6 of a major scale it
        // is 6 semitones, not 7.
        if (symbol == '5') note = NoteOf(harmony, degree + 4) + 12 * octave;
        song.notes.push_back({step * kStep, length * kStep * kLegato, note, velocity * accent, Instrument::Bass, 0});
    });
}

void AddArpeggio(Song& song, const Harmony& harmony, Instrument instrument, const std::string& order,
                 double stepBeats, int octave, float velocity, float pan) {
    const int total = static_cast<int>(song.bars * song.beatsPerBar / stepBeats);
    for (int i = 0; i < total; ++i) {
        const double beat = i * stepBeats;
        const int bar = static_cast<int>(beat / song.beatsPerBar);
        const int tone = order[static_cast<std::size_t>(i) % order.size()] - '0';
        const int note = NoteOf(harmony, ChordAt(harmony, bar) + 2 * tone) + 12 * octave;
        // The first of every four notes is at full strength. The digits cycle on their own count
        // and don't restart with the chord.
        const float accent = i % 4 == 0 ? 1.0f : 0.75f;
        song.notes.push_back({beat, stepBeats * kLegato, note, velocity * accent, instrument, pan});
    }
}

void AddBeat(Song& song, Instrument instrument, const std::string& steps, float velocity, float pan, int midi) {
    ForEachHit(song, steps, [&](int step, int length, float accent, char) {
        // Unlike the pitched parts, drum hits last their whole steps, without kLegato.
        song.notes.push_back({step * kStep, length * kStep, midi, velocity * accent, instrument, pan});
    });
}

void AddMelody(Song& song, const Harmony& harmony, Instrument instrument, std::uint64_t seed, int octave,
               float velocity, int fromBar, int toBar) {
    static const char* const kRhythms[] = {
        "x-x-x---x-.-x---x---x-x-x-------", "x--x--x-x---..x-x--x--x-x-------",
        "x-.-x-x-x---x---x-.-x-x-x---x---", "x---x-x-..x-x---x---x-x-x-------",
        "x-x-x-x-x-----..x-x-x-x-x-------", "..x-x-x-x---x-x-x-------x-x-x---"};
    static const int kMoves[] = {-3, -2, -1, -1, 0, 1, 1, 2, 3};
    // The seed fixes the tune: first the rhythm is drawn, then 32 moves. Another draw in between
    // would change the existing tunes. The limits 6 and 9 match the table sizes, and the doubled
    // -1 and 1 favour small steps.
    Random random(seed);
    Phrase phrase{kRhythms[random.Below(6)], {}, instrument, 12 * octave, velocity};
    for (int i = 0; i < 32; ++i) phrase.moves.push_back(kMoves[random.Below(9)]);
    const int length = static_cast<int>(phrase.rhythm.size());
    // Phrases of 32 steps alternate by their place in the song: step 0 asks, step 32 answers. The
    // same phrase is reused throughout, which makes the tune repeat.
    for (int first = fromBar * StepsPerBar(song); first < toBar * StepsPerBar(song); first += length)
        PlayPhrase(song, harmony, phrase, first, toBar * StepsPerBar(song), (first / length) % 2 == 1);
}

}  // namespace sfx
