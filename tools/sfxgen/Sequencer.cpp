/*
 * Renders a song into a seamless loop in stages. Notes are mixed into a dry buffer and two mono
 * sends, the sends run through reverb and echo once per output channel, and then DC is removed and
 * the peak normalized. The buffers are all one loop long, and tails that pass the end continue at
 * the start.
 */
#include "sfxgen/Sequencer.h"

#include <map>
#include <tuple>

#include "sfxgen/Filter.h"
#include "sfxgen/Pitch.h"
#include "sfxgen/Reverb.h"

namespace sfx {
namespace {

// Songs repeat the same notes a lot; each distinct one is synthesized once.
class NoteCache {
public:
    const Buffer& Get(Instrument instrument, int midi, std::size_t holdFrames) {
        // Keyed by whole frames, not seconds, so lengths that differ only by rounding share one
        // entry. The returned reference stays valid while more notes are added, since std::map
        // does not move its elements.
        const auto key = std::make_tuple(static_cast<int>(instrument), midi, holdFrames);
        auto found = notes_.find(key);
        if (found == notes_.end())
            found = notes_.emplace(key, RenderNote(instrument, MidiHz(midi), static_cast<double>(holdFrames) / kRate)).first;
        return found->second;
    }

private:
    std::map<std::tuple<int, int, std::size_t>, Buffer> notes_;
};

struct Bus {
    Buffer dry;
    Buffer reverbSend;
    Buffer echoSend;
};

Bus PlayNotes(const Song& song, std::size_t loop) {
    Bus bus{Buffer::Frames(song.channels, loop), Buffer::Frames(1, loop), Buffer::Frames(1, loop)};
    NoteCache cache;
    const double spb = SecondsPerBeat(song);
    for (const Note& note : song.notes) {
        const Buffer& sound = cache.Get(note.instrument, note.midi, FramesOf(note.beats * spb));
        // The modulo brings an onset at or past the loop's end back inside, so loop must not be
        // zero: with 1000 frames, onset 1200 lands on 200.
        const std::size_t at = FramesOf(note.beat * spb) % loop;
        const InstrumentMix mix = MixOf(note.instrument);
        const float gain = mix.gain * note.velocity;
        MixInto(bus.dry, sound, at, gain, note.pan, true);
        MixInto(bus.reverbSend, sound, at, gain * mix.reverb, 0, true);
        MixInto(bus.echoSend, sound, at, gain * mix.echo, 0, true);
    }
    return bus;
}

// Reverb and echo per channel, with different lengths left and right for width.
void AddSpace(Buffer& out, const Bus& bus, const Song& song) {
    const double spb = SecondsPerBeat(song);
    for (int c = 0; c < out.channels; ++c) {
        // Each channel starts from a fresh copy, as ProcessAsLoop overwrites its signal.
        std::vector<float> room = bus.reverbSend.samples;
        Reverb reverb(ReverbSettings{0.84f, 0.3f, 23 * c});
        ProcessAsLoop(room, [&](float x) { return reverb.Process(x); });
        std::vector<float> repeats = bus.echoSend.samples;
        // At 120 bpm and 0.75 beats the left repeats come every 0.375 s, the right ones every 0.75
        // s.
        Echo echo(song.echoBeats * spb * (c + 1), 0.45f, 0.4f);
        ProcessAsLoop(repeats, [&](float x) { return echo.Process(x); });
        for (std::size_t i = 0; i < out.FrameCount(); ++i) out.At(i, c) += song.reverb * room[i] + song.echo * repeats[i];
    }
}

void RemoveDc(Buffer& out) {
    std::vector<float> channel(out.FrameCount());
    for (int c = 0; c < out.channels; ++c) {
        for (std::size_t i = 0; i < channel.size(); ++i) channel[i] = out.At(i, c);
        DcBlocker dc;
        ProcessAsLoop(channel, [&](float x) { return dc.Process(x); });
        for (std::size_t i = 0; i < channel.size(); ++i) out.At(i, c) = channel[i];
    }
}

}  // namespace

double SecondsPerBeat(const Song& song) { return 60.0 / song.bpm; }

std::size_t LoopFrames(const Song& song) { return FramesOf(song.bars * song.beatsPerBar * SecondsPerBeat(song)); }

Buffer RenderSong(const Song& song) {
    const Bus bus = PlayNotes(song, LoopFrames(song));
    Buffer out = bus.dry;
    AddSpace(out, bus, song);
    RemoveDc(out);
    // Comes last because the wet signal and the DC removal both change the peak.
    NormalizePeak(out, song.peak);
    return out;
}

}  // namespace sfx
