/*
 * Checks that the app's source text, its route registry and its route argument records agree with
 * one another. Two tests scan the app's .cpp and .h files as plain text with regular expressions:
 * one resolves route constants against the declarations and the registry, the other looks for
 * routes opened by a bare string literal. The remaining tests run compiled code, turning argument
 * records into maps and back, and asking the navigator for unknown names. The setup step has to
 * come first, because it confirms the source folder and fills the registry that the lookups query.
 */
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

#include "AppRoutes.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "State/RouteArguments.h"
#include "State/Routes.h"

namespace {

// The map with the records it carries written as their JSON, so two maps
// compare by what they hold.
QVariantMap comparable(QVariantMap map)
{
    // The map is a by-value copy, so swapping records for text here leaves the caller's map with
    // its real records. argumentsRow depends on that, as it reads the same map back afterwards.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->metaType() == QMetaType::fromType<SectionTestList>())
            *it = QString::fromStdString(it->value<SectionTestList>().toJson().dump());
        else if (it->metaType() == QMetaType::fromType<OrderListModel::MyOrdersCoursesModel>())
            *it = QString::fromStdString(it->value<OrderListModel::MyOrdersCoursesModel>().toJson().dump());
    }
    return map;
}

// One row of the arguments table: the map a route's arguments give, and the
// map they give again after a page read them back.
template <class Arguments> void argumentsRow(const char* name, const Arguments& arguments, const QStringList& keys)
{
    const QVariantMap map = arguments.toArguments();
    // The read-back starts from the raw map, not the comparable one, so fromArguments sees the
    // records in the form an opener passes them. The streamed order must match the columns added
    // in argumentsKeepKeysAndValues_data.
    QTest::newRow(name) << comparable(map) << comparable(Arguments::fromArguments(map).toArguments()) << keys;
}

QString appSources()
{
    // Read from the environment at run time. When the variable is unset this is an empty string,
    // and the existence check in initTestCase then looks for /State/Routes.h at the file system
    // root.
    return qEnvironmentVariable("VANTREL_APP_SOURCE_DIR");
}

QString readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty and so yields no matches. The minimum counts in
    // everyRouteUsedIsRegistered keep such a silent loss from passing as success.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every source file of the app, by its path under app/.
QHash<QString, QString> sourceFiles()
{
    QHash<QString, QString> files;
    QDirIterator it(appSources(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(appSources()).relativeFilePath(path), readAll(path));
    }
    return files;
}

struct Declared
{
    // Which of the two registries the name belongs to: true for a Dialog constant, false for a
    // Page.
    bool dialog = false;
    // The string inside the braces, which is what the navigator is asked for. The C++ name is the
    // hash key instead.
    QString name;
};

// The route constants of Routes.h, by their C++ name.
QHash<QString, Declared> declaredRoutes()
{
    QHash<QString, Declared> routes;
    // Captures the kind, the C++ name and the string. The spacing is literal and the template
    // argument may hold word characters only, so a declaration wrapped over two lines or given a
    // qualified type is not found, and its uses are then reported as not declared.
    static const QRegularExpression constant(
        QStringLiteral("inline constexpr (Page|Dialog)<\\w*> (\\w+)\\{\"([^\"]+)\"\\};"));
    auto it = constant.globalMatch(readAll(appSources() + QStringLiteral("/State/Routes.h")));
    while (it.hasNext()) {
        const auto match = it.next();
        routes.insert(match.captured(2), {match.captured(1) == QLatin1String("Dialog"), match.captured(3)});
    }
    return routes;
}

} // namespace

class RoutesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot before the others and skips them if it fails.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(appSources() + QStringLiteral("/State/Routes.h")).exists(),
                 "VANTREL_APP_SOURCE_DIR names the app's sources");
        // Fills the registry that hasPage and hasDialog consult; without it the route checks would
        // report the routes as unregistered.
        registerAppRoutes();
    }

    // Every route constant used anywhere in the app names a page or dialog
    // that is registered as that kind.
    void everyRouteUsedIsRegistered()
    {
        const QHash<QString, Declared> declared = declaredRoutes();
        // Guards the pattern in declaredRoutes: if the declarations change shape and stop
        // matching, the test fails here rather than working from a short table.
        QVERIFY(declared.size() > 40);
        // The scan sees raw text, so mentions in comments count too. The word boundary keeps a
        // longer identifier such as AppRoutes:: from matching.
        static const QRegularExpression use(QStringLiteral("\\bRoutes::(\\w+)"));
        QStringList faults;
        int uses = 0;
        const auto files = sourceFiles();
        for (auto file = files.begin(); file != files.end(); ++file) {
            auto it = use.globalMatch(file.value());
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                // These are the types in the namespace, not route constants. A constant whose name
                // ended in Arguments would be passed over here as well.
                if (name == QLatin1String("Page") || name == QLatin1String("Dialog") ||
                    name.endsWith(QLatin1String("Arguments")))
                    continue;
                ++uses;
                // The lookup must succeed before the kind is read, since the end iterator has no
                // value to inspect. A known route is then checked in the registry of its own kind,
                // so a dialog registered as a page still counts as a fault.
                const auto route = declared.constFind(name);
                if (route == declared.constEnd())
                    faults << file.key() + QStringLiteral(": Routes::") + name +
                                  QStringLiteral(" is not declared");
                else if (route->dialog ? !AppNavigator::hasDialog(route->name)
                                       : !AppNavigator::hasPage(route->name))
                    faults << file.key() + QStringLiteral(": ") + route->name +
                                  QStringLiteral(" is not registered");
            }
        }
        // With no files found the fault list would be empty and the next check would pass, so a
        // minimum number of uses is required first.
        QVERIFY(uses > 80);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // And each declared route is registered, with its own name.
        for (auto route = declared.begin(); route != declared.end(); ++route) {
            // Catches a constant whose string names some other registered route, which the
            // registration check alone would accept.
            QCOMPARE(route->name, route.key());
            QVERIFY2(route->dialog ? AppNavigator::hasDialog(route->name) : AppNavigator::hasPage(route->name),
                     qPrintable(route->name));
        }
    }

    // Nothing opens or registers a page or dialog by a bare name that the
    // check above could not see. The shells' own page tables
    // (LayoutPageTable, MobileTabPages) are keyed by page name, not routes.
    void noRouteIsOpenedByText()
    {
        // Matches a call whose first argument starts as a string literal, even on the next line,
        // since the whitespace may include a line break. A name passed through a variable is not
        // matched.
        static const QRegularExpression byText(
            QStringLiteral("\\b(push|pushPage|showDialog|openDialog|registerPage|registerDialog)\\(\\s*("
                           "QStringLiteral|QLatin1String|\")"));
        QStringList faults;
        const auto files = sourceFiles();
        for (auto file = files.begin(); file != files.end(); ++file) {
            const QString& text = file.value();
            auto it = byText.globalMatch(text);
            while (it.hasNext()) {
                const qsizetype at = it.next().capturedStart();
                // Cuts out the line holding the match. In "a\n  push(\"X\");\n" the match is at 4
                // and the previous break at 1, so start is 2 and the trimmed line is push("X");.
                // On the first line lastIndexOf gives -1, making start 0.
                const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
                const QString line = text.mid(start, text.indexOf(QLatin1Char('\n'), at) - start).trimmed();
                // The exemption looks at the line where the call's name begins, so the table's
                // name has to stand on that same line.
                if (!line.contains(QLatin1String("LayoutPageTable::")) &&
                    !line.contains(QLatin1String("MobileTabPages::")))
                    faults << file.key() + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void unknownRouteIsRefusedLoudly()
    {
#ifndef QT_NO_DEBUG
        QSKIP("a debug build stops on the assertion instead");
#else
        PageNavigator pages;
        AppNavigator navigator(&pages);
        // Must precede the call. The test also fails if this exact message never arrives, so it
        // serves as the check that the refusal is reported.
        QTest::ignoreMessage(QtCriticalMsg, "No page registered for route NoSuchPage");
        navigator.push(QStringLiteral("NoSuchPage"));
        // The refused push must leave the page stack empty.
        QCOMPARE(pages.depth(), 0);
        QTest::ignoreMessage(QtCriticalMsg, "No dialog registered under NoSuchDialog");
        navigator.showDialog(QStringLiteral("NoSuchDialog"));
#endif
    }

    // Every route's arguments keep their keys, and a page reads back what its
    // opener gave.
    void argumentsKeepKeysAndValues_data()
    {
        // Column names and types must match the QFETCH lines in argumentsKeepKeysAndValues.
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QVariantMap>("readBack");
        QTest::addColumn<QStringList>("keys");
        SectionTestList test;
        test.id = 41;
        test.mockTitle = QStringLiteral("Mock 3");
        OrderListModel::MyOrdersCoursesModel order;
        order.id = 9;
        order.totalPrice = 499;
        // Expected keys are in the map's sorted order, not field order: the code comes first in
        // this record, yet email precedes otp.
        argumentsRow("verification", Routes::VerificationArguments{482913, QStringLiteral("a@b.example")},
                     {"email", "otp"});
        argumentsRow("email", Routes::EmailArguments{QStringLiteral("a@b.example")}, {"email"});
        argumentsRow("tab", Routes::TabArguments{3}, {"index"});
        argumentsRow("instruction", Routes::InstructionArguments{test}, {"test"});
        argumentsRow("analysis", Routes::AnalysisArguments{1}, {"fromSubmit"});
        argumentsRow("course details", Routes::CourseDetailsArguments{7, order}, {"id", "order"});
        // An absent id must drop its key altogether rather than write a zero or a null.
        argumentsRow("course details without id", Routes::CourseDetailsArguments{std::nullopt, order}, {"order"});
        argumentsRow(
            "vocabulary score",
            Routes::VocabularyScoreArguments{
                8, 10, QStringLiteral("Words"), {QVariantMap{{QStringLiteral("word"), QStringLiteral("apt")}}}},
            {"answerList", "correctAnswers", "title", "totalQuestions"});
        argumentsRow("title", Routes::TitleArguments{QStringLiteral("Algebra")}, {"title"});
        argumentsRow("pdf",
                     Routes::PdfArguments{QStringLiteral("https://p.example/a.pdf"), QStringLiteral("Notes")},
                     {"title", "url"});
        argumentsRow("lecture video",
                     Routes::LectureVideoArguments{7, QStringLiteral("https://v.example/a.mp4"),
                                                   QStringLiteral("Solution"), QStringLiteral("Video"), 1,
                                                   QStringLiteral("lecture")},
                     {"id", "title", "topic", "tracking", "type", "url"});
        argumentsRow("review", Routes::ReviewArguments{QVariantList{1, 2}, 12}, {"sections", "testId"});
        argumentsRow("review without sections", Routes::ReviewArguments{{}, 12}, {"testId"});
        argumentsRow("select exam", Routes::SelectExamArguments{true}, {"dismissible"});
        argumentsRow("update",
                     Routes::UpdateArguments{QStringLiteral("New"), QStringLiteral("high"),
                                             QStringLiteral("https://u.example")},
                     {"app_url", "priority", "text_msg"});
        argumentsRow("otp", Routes::OtpArguments{QStringLiteral("r-1")}, {"ref_id"});
        argumentsRow("message", Routes::MessageArguments{QStringLiteral("Done")}, {"message"});
    }

    void argumentsKeepKeysAndValues()
    {
        QFETCH(QVariantMap, map);
        QFETCH(QVariantMap, readBack);
        QFETCH(QStringList, keys);
        // The key list is checked apart from the round trip, because a key renamed in both the
        // writer and the reader would still read back equal.
        QCOMPARE(map.keys(), keys);
        QCOMPARE(readBack, map);
    }

    // Older openers' forms still read: the instruction row as JSON text, the
    // lecture id under its older name.
    void olderArgumentFormsStillRead()
    {
        const auto row = Routes::InstructionArguments::fromArguments(
            {{QStringLiteral("test"), QStringLiteral(R"({"id": 41, "mock_title": "Mock 3"})")}});
        QCOMPARE(row.test.id, std::optional<int>(41));
        QCOMPARE(row.test.mockTitle, std::optional<QString>(QStringLiteral("Mock 3")));
        // Valid JSON that is not an object gives a record without an id instead of an error.
        QVERIFY(!Routes::InstructionArguments::fromArguments({{QStringLiteral("test"), QStringLiteral("[1]")}})
                     .test.id);
        QCOMPARE(Routes::LectureVideoArguments::fromArguments({{QStringLiteral("lectureId"), 5}}).id, 5);
    }

    // What a page reads back is what its opener gave; optional fields that
    // were not given stay out of the map.
    void argumentsRoundTrip()
    {
        // Naming the fields ties each value to its member; the table above fills the same record
        // by position, so it would not show two swapped fields of the same type as clearly.
        const Routes::LectureVideoArguments video{.id = 7,
                                                  .url = QStringLiteral("https://v.example/a.mp4"),
                                                  .title = QStringLiteral("Solution"),
                                                  .topic = QStringLiteral("Video"),
                                                  .tracking = 1,
                                                  .type = QStringLiteral("lecture")};
        const QVariantMap map = video.toArguments();
        // The outer parentheses keep the commas in the braces from being taken as further macro
        // arguments.
        QCOMPARE(map.keys(), (QStringList{"id", "title", "topic", "tracking", "type", "url"}));
        const auto back = Routes::LectureVideoArguments::fromArguments(map);
        QCOMPARE(back.id, 7);
        QCOMPARE(back.url, video.url);
        QCOMPARE(back.tracking, 1);

        QVERIFY(Routes::ReviewArguments{}.toArguments().isEmpty());
        const auto review = Routes::ReviewArguments::fromArguments(Routes::ReviewArguments{{}, 12}.toArguments());
        QCOMPARE(review.testId, std::optional<int>(12));
        QVERIFY(!review.sections.isValid());

        // A missing id comes back as empty, so a page can tell it from a real number.
        QVERIFY(!Routes::CourseDetailsArguments::fromArguments(Routes::CourseDetailsArguments{}.toArguments()).id);
        // A tab index has no empty state here: an empty map reads as index 0.
        QCOMPARE(Routes::TabArguments::fromArguments({}).index, 0);
    }
};

// Supplies main. The moc include below is needed because the Q_OBJECT class is defined in this
// .cpp and not in a header.
QTEST_MAIN(RoutesTest)
#include "tst_routes.moc"
