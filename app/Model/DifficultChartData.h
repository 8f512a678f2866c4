#pragma once

#include <QString>

// One column group of the difficulty chart: counts in Questions mode, seconds
// in Time mode.
struct DifficultChartData
{
    double x = 0; // 1 Easy, 2 Medium, 3 Hard
    int right = 0;
    int wrong = 0;
    int skip = 0; // unanswered questions, or the level's whole time
    QString label;

    bool operator==(const DifficultChartData&) const = default;
};
