// zolt::util::TrigonometricalFunctionList: the singleton of per-degree radian, sine, cosine and tangent
// tables used wherever the system turns or moves along a whole-degree angle.
#pragma once

#include "foundation/global_object.h"

#include <memory>

namespace zolt::util {

class TrigonometricalFunctionList : public manager::Singleton<TrigonometricalFunctionList> {
    friend class manager::Singleton<TrigonometricalFunctionList>;

public:
    static constexpr int tableSize = 360;

    // Creates the singleton when needed and fills its tables; later calls do nothing.
    static void initialize();
    bool isInitialized() const { return sinTable != nullptr; }

    // Table values, filling the tables first when needed. Any whole degree is accepted: it is taken
    // modulo 360, so -90 reads the entry of 270 and 450 that of 90.
    static float getSin(int degrees);
    static float getCos(int degrees);
    static float getTan(int degrees);
    static float getRadian(int degrees);

private:
    TrigonometricalFunctionList() = default;
    void fillTables();
    static int tableIndex(int degrees);
    static const TrigonometricalFunctionList& filled();

    std::unique_ptr<float[]> radianTable;
    std::unique_ptr<float[]> sinTable;
    std::unique_ptr<float[]> cosTable;
    std::unique_ptr<float[]> tanTable;
};

} // namespace zolt::util
