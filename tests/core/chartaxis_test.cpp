// The density chart's axis ticks: whole labels with the digits the range needs, fewer ticks
// where they would crowd, for outputs of every size.
#include "projectedits/chartaxis.h"

#include "platform/numconv.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// The bottom axis of the results step: about 245 pixels, 10-pixel digits 5.6 wide.
TAxisRoom BottomAxis() {
    TAxisRoom room;
    room.length = 245;
    room.digitWidth = 5.6;
    room.lineHeight = 12;
    room.horizontal = true;
    return room;
}

QStringList LabelsOf(const std::vector<TAxisTick>& ticks) {
    QStringList labels;
    for (const TAxisTick& t : ticks)
        labels.append(t.label);
    return labels;
}

} // namespace

TEST(ChartAxis, FourOutputSizes) {
    struct Case {
        double centre, halfWidth;
        QStringList labels;
    };
    const Case cases[] = {
        {1e-9, 4e-11, {"9.6e-10", "1.00e-9", "1.04e-9"}},
        {1.0, 0.04, {"0.96", "0.98", "1.00", "1.02", "1.04"}},
        {3e5, 160.0, {"299900", "300000", "300100"}},
        {1e12, 4e9, {"9.96e11", "1.000e12", "1.004e12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        const double low = c.centre - c.halfWidth, high = c.centre + c.halfWidth;
        const std::vector<TAxisTick> ticks = AxisTicks(low, high, BottomAxis());
        ASSERT_GE(ticks.size(), 2u);
        const double step = ticks[1].value - ticks[0].value;
        std::set<QString> distinct;
        qsizetype widest = 0;
        for (const TAxisTick& t : ticks) {
            EXPECT_GE(t.value, low - step * 1e-9);
            EXPECT_LE(t.value, high + step * 1e-9);
            // Each label is the whole tick value, to well within its step.
            EXPECT_NEAR(StrToFloat(t.label), t.value, step * 1e-6) << t.label.toStdString();
            distinct.insert(t.label);
            widest = std::max(widest, t.label.size());
        }
        EXPECT_EQ(distinct.size(), ticks.size());
        EXPECT_LE(ticks.size() * (widest + 2) * 5.6, 245.0);
        EXPECT_EQ(LabelsOf(ticks), c.labels);
    }
}

TEST(ChartAxis, CrowdedAxesTakeFewerTicks) {
    TAxisRoom narrow = BottomAxis();
    const auto wide = AxisTicks(299840, 300160, narrow);
    narrow.length = 100;
    const auto fewer = AxisTicks(299840, 300160, narrow);
    EXPECT_LT(fewer.size(), wide.size());
    EXPECT_GE(fewer.size(), 1u);

    // The density axis runs from zero: "0" at the origin, then the values of the step.
    TAxisRoom left;
    left.length = 330;
    left.lineHeight = 12;
    left.horizontal = false;
    const auto density = AxisTicks(0.0, 4.2e10, left);
    ASSERT_GE(density.size(), 3u);
    EXPECT_EQ(density[0].label, "0");
    EXPECT_EQ(density[1].label, "5e9");
    EXPECT_EQ(density[2].label, "1.0e10");
    // Plain decimals where scientific labels would hardly be shorter.
    const auto small = AxisTicks(0.0, 0.0095, left);
    EXPECT_EQ(small.back().label, "0.009");
    EXPECT_EQ(LabelsOf(small).mid(0, 3), (QStringList{"0", "0.001", "0.002"}));
}

TEST(ChartAxis, RangesWithoutRoomOrWidth) {
    EXPECT_EQ(AxisTicks(5.0, 5.0, BottomAxis()).size(), 1u);
    EXPECT_EQ(AxisTicks(std::nan(""), 1.0, BottomAxis()).size(), 1u);
    EXPECT_EQ(AxisTicks(-1e308, 1e308, BottomAxis()).size(), 1u); // the width overflows
    TAxisRoom none = BottomAxis();
    none.length = 0;
    EXPECT_GE(AxisTicks(0.0, 1.0, none).size(), 1u);
    // A range symmetric about zero writes zero plainly.
    const auto symmetric = AxisTicks(-3e5, 3e5, BottomAxis());
    EXPECT_TRUE(LabelsOf(symmetric).contains("0"));
}
