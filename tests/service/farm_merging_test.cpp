#include "service/farm_merging.h"

#include "../subsidies/subsidies_fixture.h"

namespace kriostor {
namespace {

using MergedFarms = SubsidiesTest;

TEST_F(MergedFarms, KeepTheirCompensatedDosesCompensated) {
    order(day(1, 2), zoria_1, thunder, 4);
    compensate(per_dose, dot_gd(session, claim()).portion);
    order(day(1, 2), petrenko_1, thunder, 3);
    perenos(session, zoria_1, petrenko_1);
    // Петренко now has Зоря's 4 doses, which the state has paid for, and 3 of his own.
    EXPECT_THAT(lines(dot_gd(session, claim()).portion, "gospname doz"), ElementsAre("Петренко І.І. 3"));
}

}  // namespace
}  // namespace kriostor
