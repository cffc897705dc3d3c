/*
 * Computes four 360-entry tables once and answers every angle query by lookup. Each getter goes
 * through filled, which creates and fills the singleton on first use, and through tableIndex,
 * which folds the angle into the table's range.
 */
#include "foundation/trigonometrical_function_list.h"

#include <cmath>

namespace zolt::util {
namespace {

// Pi as a single-precision value, as the tables have always been built with it.
constexpr double singlePrecisionPi = 3.1415927410125732;

} // namespace

void TrigonometricalFunctionList::initialize() {
    TrigonometricalFunctionList* list = getInstance();
    if (!list->isInitialized()) {
        list->fillTables();
    }
}

void TrigonometricalFunctionList::fillTables() {
    radianTable = std::make_unique<float[]>(tableSize);
    sinTable = std::make_unique<float[]>(tableSize);
    cosTable = std::make_unique<float[]>(tableSize);
    tanTable = std::make_unique<float[]>(tableSize);
    for (int i = 0; i < tableSize; ++i) {
        // The angle is rounded to float first, and the functions are taken of that rounded value.
        // Exact zeros are therefore not to be expected: the sine entry for 180 is about
        // -0.000000087, and the tangent entry for 90 is large but finite.
        const float radians = static_cast<float>(i * singlePrecisionPi / 180.0);
        radianTable[i] = radians;
        sinTable[i] = static_cast<float>(std::sin(static_cast<double>(radians)));
        cosTable[i] = static_cast<float>(std::cos(static_cast<double>(radians)));
        tanTable[i] = static_cast<float>(std::tan(static_cast<double>(radians)));
    }
}

int TrigonometricalFunctionList::tableIndex(int degrees) {
    const int remainder = degrees % tableSize;
    // The C++ remainder takes the sign of the dividend, so -450 gives -90 and needs 360 added to
    // become 270.
    return remainder < 0 ? remainder + tableSize : remainder;
}

const TrigonometricalFunctionList& TrigonometricalFunctionList::filled() {
    initialize();
    return *getInstance();
}

float TrigonometricalFunctionList::getSin(int degrees) {
    return filled().sinTable[tableIndex(degrees)];
}

float TrigonometricalFunctionList::getCos(int degrees) {
    return filled().cosTable[tableIndex(degrees)];
}

float TrigonometricalFunctionList::getTan(int degrees) {
    return filled().tanTable[tableIndex(degrees)];
}

float TrigonometricalFunctionList::getRadian(int degrees) {
    // The result is the folded angle too: 360 gives 0, and -90 gives about 4.71 rather than -1.57.
    return filled().radianTable[tableIndex(degrees)];
}

} // namespace zolt::util
