#include <cstddef>

#include "game/riding/BikeControl.h"

namespace game {

namespace {

// One row of the per-gear statistics: power offset from `acc`, how the top speed comes from
// `speedarvo`, and the wheelie factor.
struct GearRow {
    int powerOffset;
    enum Div { IntDiv, FloatDiv, Same } div;
    float by;
    float wheelie;
};

const std::vector<GearRow>* rowsFor(size_t entries) {
    static const std::vector<GearRow> seven = {
        {0, GearRow::IntDiv, 3, 1},           {-5, GearRow::IntDiv, 2, 0.9f},
        {-10, GearRow::FloatDiv, 1.5f, 0.8f}, {-15, GearRow::FloatDiv, 1.4f, 0.7f},
        {-20, GearRow::FloatDiv, 1.2f, 0.6f}, {-25, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> six = {{0, GearRow::IntDiv, 4, 1},
                                             {-5, GearRow::IntDiv, 3, 0.9f},
                                             {-10, GearRow::IntDiv, 2, 0.8f},
                                             {-15, GearRow::FloatDiv, 1.5f, 0.7f},
                                             {-20, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> five = {{0, GearRow::IntDiv, 3, 1},
                                              {-5, GearRow::IntDiv, 2, 0.9f},
                                              {-10, GearRow::FloatDiv, 1.5f, 0.8f},
                                              {-25, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> four = {{0, GearRow::IntDiv, 2, 1},
                                              {-15, GearRow::FloatDiv, 1.5f, 0.9f},
                                              {-20, GearRow::Same, 1, 0.5f}};
    switch (entries) {
        case 7:
            return &seven;
        case 6:
            return &six;
        case 5:
            return &five;
        case 4:
            return &four;
        default:
            return nullptr;
    }
}

}  // namespace

void BikeControl::applyGearRow(int gear) {
    const std::vector<GearRow>* rows = rowsFor(bikeSetting.gears.size());
    if (!rows || gear < 1 || gear > static_cast<int>(rows->size())) return;
    const GearRow& row = (*rows)[gear - 1];
    float power = static_cast<float>(acc + row.powerOffset);
    float top = 0;
    switch (row.div) {
        case GearRow::IntDiv:
            top = static_cast<float>(speedarvo / static_cast<int>(row.by));
            break;
        case GearRow::FloatDiv:
            top = static_cast<float>(speedarvo) / row.by;
            break;
        case GearRow::Same:
            top = static_cast<float>(speedarvo);
            break;
    }
    bikeSetting.bikePower = power;
    bikeSetting.shiftPower = power;
    bikeSetting.LimitForwardSpeed = top;
    keulintavaihekerroin = row.wheelie;
}

}  // namespace game
