#include "TestListTabs.h"

#include "AllTestListProveder.h"
#include "Constant.h"
#include "StateRegistry.h"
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

void TestListTabs::run(const QString& label)
{
    if (label == QLatin1String("Full Mock"))
        state<AllTestListProveder>().loadSectionTestList(5, QStringLiteral("Full Mocks"), 0, Constant::examId);
    else if (label == QLatin1String("Advance Full Mock"))
        state<AllTestListProveder>().loadSectionTestList(8, QStringLiteral("Advance Full Mock"), 0,
                                                         Constant::examId);
    else if (label == QLatin1String("Area Test"))
        state<TestSeriesProveder>().loadMockSectionsList(1, Constant::examId);
    else if (label == QLatin1String("Sectional"))
        state<TestSeriesProveder>().loadMockSectionsList(2, Constant::examId);
}
