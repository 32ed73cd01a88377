// What the batch change panel's slider shows and what its release applies.
// The slider position is the opposite of a rate: rate = 100 - position.
#pragma once
#include <cstddef>

// The position for the selected windows' current rates (count > 0): the
// integer part of 100 - the mean, summed rate / count at a time in single
// precision, so six windows at rate 50 give 50, not 49.
int BatchSliderPosition(const int* rates, size_t count);

struct BatchChange {
    int position;  // above 95 counts as 95
    int rate;      // 100 - position
    int layered;   // 0 (opaque) only at position 0
};
BatchChange BatchChangeFor(int releasedPosition);
