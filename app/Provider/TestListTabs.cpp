/*
 * Maps between the tab labels of the test list pages, the list or series being shown, and the load
 * behind each tab. The label text is the key that ties the three functions together, so a label
 * changed in one must change in all. Full mock tabs load a list directly, while area and sectional
 * tabs load a series first.
 */
#include "TestListTabs.h"

#include "AllTestListProveder.h"
#include "Constant.h"
#include "TestSeriesProveder.h"

QStringList TestListTabs::labels(const QString& examName)
{
    if (examName == QLatin1String("CMAT"))
        return {QStringLiteral("Full Mock"), QStringLiteral("Sectional")};
    return {QStringLiteral("Full Mock"), QStringLiteral("Advance Full Mock"), QStringLiteral("Area Test"),
            QStringLiteral("Sectional")};
}

int TestListTabs::listedIndex(const QStringList& labels, int listType, std::optional<int> seriesType)
{
    QString label;
    if (seriesType)
        label = *seriesType == 1 ? QStringLiteral("Area Test") : QStringLiteral("Sectional");
    else if (listType == 5)
        label = QStringLiteral("Full Mock");
    else if (listType == 8)
        label = QStringLiteral("Advance Full Mock");
    else if (listType == 1)
        label = QStringLiteral("Area Test");
    else if (listType == 2)
        label = QStringLiteral("Sectional");
    // An unset label, or one the exam lacks, gives -1 and so the first tab. With the "CMAT"
    // labels, list type 2 gives 1 and list type 8 gives 0.
    const int index = int(labels.indexOf(label));
    return index >= 0 ? index : 0;
}

void TestListTabs::run(const QString& label, AllTestListProveder& lists, TestSeriesProveder& series)
{
    if (label == QLatin1String("Full Mock"))
        lists.loadSectionTestList(5, QStringLiteral("Full Mocks"), 0, Constant::examId);
    else if (label == QLatin1String("Advance Full Mock"))
        lists.loadSectionTestList(8, QStringLiteral("Advance Full Mock"), 0, Constant::examId);
    else if (label == QLatin1String("Area Test"))
        series.loadMockSectionsList(1, Constant::examId);
    else if (label == QLatin1String("Sectional"))
        series.loadMockSectionsList(2, Constant::examId);
}
