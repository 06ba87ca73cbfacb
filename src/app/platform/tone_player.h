// The bench's tones as sound: the system's player (Qt Multimedia), made only when the first tone is to be
// played, so that nothing is opened while the sound is off; tests put a player of their own in its place.
#pragma once

#include <vector>

#include "model/curve_reading.h"

namespace platform {

class TonePlayer {
public:
    virtual ~TonePlayer() = default;
    // Plays `tones` one after the other from now on, cutting short what is still sounding.
    virtual void play(const std::vector<model::Tone>& tones) = 0;
};

// The player tones go to: a test's, else the system's, made on the first call. nullptr where the
// program was built without Qt Multimedia.
TonePlayer* tonePlayer();
// Whether the system's player has been made (the sound was ever played).
bool systemTonePlayerMade();

// Tests put a player of their own in place for the lifetime of this object.
class ScopedTonePlayer {
public:
    explicit ScopedTonePlayer(TonePlayer& player);
    ~ScopedTonePlayer();
    ScopedTonePlayer(const ScopedTonePlayer&) = delete;
    ScopedTonePlayer& operator=(const ScopedTonePlayer&) = delete;

private:
    TonePlayer* m_previous;
};

}  // namespace platform
