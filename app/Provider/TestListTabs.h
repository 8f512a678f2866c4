#pragma once

#include <QString>
#include <QStringList>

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
    // The desktop page's tab at creation: the last label equal to the list's
    // title, else the first.
    static int initialIndex(const QStringList& labels, const QString& listTitle);
    // A tab's tap, also on the tab already selected: loads its list or series
    // for the chosen exam.
    static void run(const QString& label, AllTestListProveder& lists, TestSeriesProveder& series);
};
