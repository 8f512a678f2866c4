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

int TestListTabs::initialIndex(const QStringList& labels, const QString& listTitle)
{
    const int last = int(labels.lastIndexOf(listTitle));
    return last >= 0 ? last : 0;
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
