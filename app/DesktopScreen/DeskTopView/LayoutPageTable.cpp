/*
 * Turns the menu state's screen key into a page name and the page name into a new widget, using
 * two separate tables. The key table is fixed, while the factory table is filled at run time
 * through registerPage(), so a key can name a page that create() cannot build yet.
 */
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"

#include <QHash>

namespace LayoutPageTable {

namespace {

QHash<QString, Factory>& factories()
{
    // Built on first use, so a registration made during static initialisation in another source
    // file finds the table ready whatever the order.
    static QHash<QString, Factory> table;
    return table;
}

const QHash<QString, QString>& keyPages()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("Home"), QStringLiteral("Dashboard")},
        {QStringLiteral("Analysis"), QStringLiteral("DesktopAnalyzeScreen")},
        {QStringLiteral("MyPrepDesktop"), QStringLiteral("MyPrepDesktopPage")},
        {QStringLiteral("TodayRcDataPage"), QStringLiteral("TodayRcDataPage")},
        {QStringLiteral("Counselling"), QStringLiteral("DesktopCounsellingScreen")},
        {QStringLiteral("SingleTestAnalyze"), QStringLiteral("SingleTestAnalyze")},
        {QStringLiteral("Profile"), QStringLiteral("DesktopMyAccountPage")},
        {QStringLiteral("EditProfile"), QStringLiteral("EditProfileScreen")},
        {QStringLiteral("NewLecture"), QStringLiteral("DesktopLectureScreen")},
        {QStringLiteral("DesktopLectuerAnalyis"), QStringLiteral("DesktopLectuerAnalyis")},
        {QStringLiteral("My Course"), QStringLiteral("PopularCouresScreen")},
        {QStringLiteral("CourseList"), QStringLiteral("CoursesListScreen")},
        {QStringLiteral("speed-math"), QStringLiteral("SpeedMathTestScreen")},
        {QStringLiteral("vocabulary-questions"), QStringLiteral("VocabularyTestScreen")},
        {QStringLiteral("support"), QStringLiteral("SupportScreen")},
        {QStringLiteral("Notes"), QStringLiteral("StudyMateralsDesktopPage")},
        {QStringLiteral("Resources"), QStringLiteral("ResourcesPage")},
    };
    return table;
}

} // namespace

void registerPage(const QString& pageName, Factory factory)
{
    // A second registration under the same name replaces the first.
    factories().insert(pageName, std::move(factory));
}

bool isRegistered(const QString& pageName)
{
    return factories().contains(pageName);
}

QString pageFor(const QString& screenKey, const QString& testType)
{
    // "Test" is missing from the key table because it has two pages: "all_test_screen1" gives
    // "TestScreen", and an unknown type gives an empty name.
    if (screenKey == QLatin1String("Test")) {
        if (testType == QLatin1String("all_test_screen"))
            return QStringLiteral("AllTestScreen");
        if (testType == QLatin1String("all_test_screen1"))
            return QStringLiteral("TestScreen");
        return {};
    }
    return keyPages().value(screenKey);
}

QWidget* create(const QString& pageName)
{
    const auto factory = factories().constFind(pageName);
    // An empty std::function would throw when called, so it yields null too, although
    // isRegistered() reports its name as present.
    if (pageName.isEmpty() || factory == factories().constEnd() || !*factory)
        return nullptr;
    return (*factory)();
}

} // namespace LayoutPageTable
