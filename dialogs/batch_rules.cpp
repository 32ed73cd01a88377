#include "dialogs/batch_rules.h"

#include "engine/layered.h"

int BatchSliderPosition(const int* rates, size_t count) {
    // Stored through volatile floats: x87 code would otherwise keep the sum in
    // extended precision and round differently.
    volatile float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        volatile float part = static_cast<float>(rates[i]) / static_cast<float>(count);
        sum = sum + part;
    }
    volatile float position = 100.0f - sum;
    return static_cast<int>(position);
}

BatchChange BatchChangeFor(int releasedPosition) {
    BatchChange change;
    constexpr int kTopPosition = 100 - kLowestRate;
    change.position = releasedPosition > kTopPosition ? kTopPosition : releasedPosition;
    change.rate = 100 - change.position;
    change.layered = change.position != 0 ? 1 : 0;
    return change;
}
