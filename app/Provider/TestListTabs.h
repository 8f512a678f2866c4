#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AllTestListProveder;
class TestSeriesProveder;

// The series tabs of the test list pages: which tabs an exam shows, which
// one a desktop page opens on, and what a tab loads.
class TestListTabs final
{
public:
    TestListTabs() = delete;

    // "Full Mock", "Advance Full Mock", "Area Test", "Sectional"; for
    // "CMAT" only "Full Mock" and "Sectional".
    static QStringList labels(const QString& examName);
    // The tab whose tests the page lists: the series' tab while a series holds
    // the list area (mockType 1 area, else sectional), else the tab of the
    // list's kind (5 full mocks, 8 advance, 1 area, 2 sectional); the first
    // tab for any other kind and for a tab the exam does not show.
    static int listedIndex(const QStringList& labels, int listType, std::optional<int> seriesType);
    // A tab's tap, also on the tab already selected: loads its list or series
    // for the chosen exam.
    static void run(const QString& label, AllTestListProveder& lists, TestSeriesProveder& series);
};
