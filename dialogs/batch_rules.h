// What the batch change panel's slider shows and what its release applies.
// The slider position is the opposite of a rate: rate = 100 - position.
#pragma once
#include <cstddef>

// The position for the selected windows' current rates (count > 0): the
// integer part of 100 - the mean, summed rate / count at a time in single
// precision, so six windows at rate 50 give 50, not 49.
int BatchSliderPosition(const int* rates, size_t count);

struct BatchChange {
    int position;  // at most 100 - kLowestRate (engine/layered.h)
    int rate;      // 100 - position
    int layered;   // 0 (opaque) only at position 0
};
BatchChange BatchChangeFor(int releasedPosition);
