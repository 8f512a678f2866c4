#include <QApplication>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "DesktopScreen/DeskTopView/AbcExplanationDialog.h"
#include "DesktopScreen/DeskTopView/DesktopAnalyzeScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectuerAnalyis.h"
#include "MenueProveder.h"
#include "OverallFixture.h"
#include "PageNavigator.h"
#include "Screens/AnalyzeScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/OverallAnalysisKit.h"
#include "TestSupport.h"
#include "Widgets/AbcCards.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/LoadFailurePanel.h"

using AllAnalysisModelData::ExamWiseStats;
using Face = OverallAnalysisPage::Face;

namespace {

QPushButton* chip(QWidget* root, const QString& text)
{
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString chosenChip(QWidget* root, const char* strip)
{
    auto* area = root->findChild<QScrollArea*>(QLatin1String(strip));
    auto* chosen = area ? area->findChild<QPushButton*>(QStringLiteral("chosenChip")) : nullptr;
    return chosen ? chosen->text() : QString();
}

// Saves a screenshot once the newly built widgets are shown and laid out.
QString shoot(QWidget* widget, const QString& name)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return TestSupport::saveScreenshot(widget, name);
}

void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

} // namespace

class OverallPageTest : public OverallFixture
{
    Q_OBJECT

    std::unique_ptr<OverallAnalysisPage> m_page;

    // A page of the form shown at its window size, settled on the rows the
    // service gives for an overall load.
    OverallAnalysisPage* show(bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        m_page.reset();
        if (desktop)
            m_page = std::make_unique<DesktopAnalyzeScreen>();
        else
            m_page = std::make_unique<AnalyzeScreen>();
        m_page->resize(desktop ? QSize(1280, 720) : QSize(400, 820));
        m_page->show();
        return m_page.get();
    }
    bool load(int section = 0, int test = 0)
    {
        if (!waitFor(analysis().loadData(section, test)))
            return false;
        m_page->rebuildNow();
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // Nothing before the first chart needs the chart library.
        QVERIFY(!AnalysisCharts::isLoaded());
        // Screenshots show the charts drawn in full.
        if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
            charts->setAnimated(false);
    }
    void init()
    {
        setUpEach();
        QVERIFY(settled());
    }
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        m_page.reset();
    }

    void chartFollowsExamName_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("axisName");
        QTest::addColumn<QString>("axisTitle");
        QTest::addColumn<QString>("series");
        QTest::addColumn<double>("secondValue");
        QTest::newRow("CAT") << "CAT"
                             << "MpmAxis"
                             << "Marks per Minute"
                             << "Marks/Minute" << 0.5;
        QTest::newRow("CMAT") << "CMAT"
                              << "AccuracyAxis"
                              << "Accuracy"
                              << "Accuracy" << 60.0;
        QTest::newRow("cmat in lower case") << "cmat"
                                            << "MpmAxis"
                                            << "Marks per Minute"
                                            << "Marks/Minute" << 0.5;
    }
    void chartFollowsExamName()
    {
        QFETCH(QString, exam);
        QFETCH(QString, axisName);
        QFETCH(QString, axisTitle);
        QFETCH(QString, series);
        QFETCH(double, secondValue);
        ExamWiseStats first;
        first.mockTestMockTitle = QStringLiteral("Mock 1");
        first.marks = 40;
        first.marksPerMinute = 0.5;
        first.rightAccuracy = 60.0;
        ExamWiseStats gap; // no figures at all: both curves break here
        gap.mockTestMockTitle = QStringLiteral("Mock 2");
        const auto chart = OverallAnalysisKit::performanceChart({first, gap, first}, exam);
        QCOMPARE(chart.title, QStringLiteral("Exam Performance"));
        QCOMPARE(chart.categoryTitle, QStringLiteral("Mock Tests"));
        QCOMPARE(chart.categories, (QStringList{"Mock 1", "Mock 2", "Mock 1"}));
        QCOMPARE(chart.left.name, QStringLiteral("MarksAxis"));
        QCOMPARE(chart.left.title, QStringLiteral("Marks"));
        QCOMPARE(chart.right->name, axisName);
        QCOMPARE(chart.right->title, axisTitle);
        QCOMPARE(chart.curves.size(), 2);
        QCOMPARE(chart.curves[0].name, QStringLiteral("Marks"));
        QVERIFY(!chart.curves[0].rightAxis);
        QCOMPARE(chart.curves[0].values, (QList<std::optional<double>>{40.0, std::nullopt, 40.0}));
        QCOMPARE(chart.curves[1].name, series);
        QVERIFY(chart.curves[1].rightAxis);
        QCOMPARE(chart.curves[1].values, (QList<std::optional<double>>{secondValue, std::nullopt, secondValue}));
    }

    // Loading, the gate (below five tests, also after an empty reply), the
    // failure with its retry (a refused or unreadable reply) and the
    // dashboard, in both forms.
    void faces_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("shot");
        const QByteArray four = QByteArray::fromStdString(OverallBodies::rows(4));
        const QByteArray five = QByteArray::fromStdString(OverallBodies::rows(5));
        const QByteArray empty = QByteArray::fromStdString(OverallBodies::rows(0, 0));
        const QByteArray refused = R"({"status": "failed", "message": "Invalid token"})";
        for (bool desktop : {true, false}) {
            const QString form = desktop ? QStringLiteral("desktop") : QStringLiteral("mobile");
            QTest::addRow("%s, 4 tests", qPrintable(form))
                << desktop << four << int(Face::Gate) << QStringLiteral("overall_gate_") + form;
            QTest::addRow("%s, 5 tests", qPrintable(form)) << desktop << five << int(Face::Dashboard) << QString();
            QTest::addRow("%s, empty", qPrintable(form)) << desktop << empty << int(Face::Gate) << QString();
            QTest::addRow("%s, refused", qPrintable(form))
                << desktop << refused << int(Face::Failed) << QStringLiteral("overall_failed_") + form;
            QTest::addRow("%s, not JSON", qPrintable(form))
                << desktop << QByteArray("oops") << int(Face::Failed) << QString();
        }
    }
    void faces()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        QFETCH(int, face);
        QFETCH(QString, shot);
        OverallAnalysisPage* page = show(desktop);
        m_service->hold("/analysis_new", "rows", 200, body.toStdString());
        QFuture<void> rows = analysis().loadData(0, 0);
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Loading);
        // Only the spinner: no header, chips or dropdown.
        QVERIFY(page->findChildren<QComboBox*>().isEmpty());
        QVERIFY(!chip(page, QStringLiteral("Overall")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("abcButton")));
        if (!shot.isEmpty())
            shoot(page, QStringLiteral("overall_loading_") + (desktop ? "desktop" : "mobile"));
        m_service->openGate("rows");
        QVERIFY(waitFor(rows));
        page->rebuildNow();
        QCOMPARE(int(page->face()), face);
        const bool gate = face == int(Face::Gate);
        auto* text = page->findChild<QLabel*>(QStringLiteral("gateText"));
        QCOMPARE(text != nullptr, gate);
        if (gate) {
            QCOMPARE(text->text(),
                     QStringLiteral("Kindly attempt atleast 5 full mock tests to unlock this special "
                                    "analysis section and get a deeper insight into your studies."));
            // The card is as tall as its wrapped text and the whole picture need.
            QCoreApplication::processEvents();
            auto* picture = page->findChild<QLabel*>(QStringLiteral("gatePicture"));
            QVERIFY(!picture->pixmap().isNull());
            QVERIFY2(picture->height() >= picture->pixmap().height(),
                     qPrintable(QStringLiteral("picture %1 high").arg(picture->height())));
            QVERIFY(text->height() >= text->heightForWidth(text->width()));
        }
        // The mobile app bar offers the A/B/C view only with five tests.
        if (!desktop)
            QCOMPARE(page->findChild<QWidget*>(QStringLiteral("abcButton")) != nullptr,
                     face == int(Face::Dashboard));
        if (!shot.isEmpty())
            QVERIFY(!shoot(page, shot).isEmpty());
        if (face == int(Face::Failed)) {
            // Retry loads again; a good reply shows the dashboard.
            m_service->reply("/analysis_new", 200, OverallBodies::rows(5));
            page->findChild<QPushButton*>(QStringLiteral("retry"))->click();
            QTRY_VERIFY(!analysis().loading());
            page->rebuildNow();
            QCOMPARE(page->face(), Face::Dashboard);
        }
    }

    // Long test titles under the chart are wrapped at their spaces, never
    // cut short, on both forms (the mobile chart is one and a half windows
    // wide for twelve tests).
    void chartTitlesReadInFull_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void chartTitlesReadInFull()
    {
        QFETCH(bool, desktop);
        auto body = nlohmann::ordered_json::parse(OverallBodies::rows(12));
        for (auto& row : body["exam_wise_stats"])
            row["mock_test__mock_title"] = "CAT Full " + row["mock_test__mock_title"].get<std::string>();
        m_service->reply("/analysis_new", 200, body.dump());
        OverallAnalysisPage* page = show(desktop);
        QVERIFY(load());
        auto* view = page->findChild<QChartView*>(QStringLiteral("curveChart"));
        QVERIFY(view);
        auto* axis = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QTRY_VERIFY(axis->categories().value(11).contains(QStringLiteral("<br>")));
        QCOMPARE(axis->categories().value(11).replace(QStringLiteral("<br>"), QStringLiteral(" ")),
                 QStringLiteral("CAT Full Mock 12"));
        shoot(page, QStringLiteral("overall_titles_") + (desktop ? "desktop" : "mobile"));
        // Every line fits the width a category has.
        const qreal width = view->chart()->plotArea().width() / 12;
        const QFontMetricsF metrics(axis->labelsFont());
        for (const QString& label : axis->categories())
            for (const QString& line : label.split(QStringLiteral("<br>")))
                QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    }

    // Two hundred tests: each keeps its place on the axis, but only a subset
    // is named, evenly from one end of the axis to the other, so the names do
    // not run into each other.
    void manyTestsNameEvenlyAcrossTheAxis()
    {
        m_service->reply("/analysis_new", 200, OverallBodies::rows(200, 3, "CAT 2025 Full Mock "));
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        auto* view = page->findChild<QChartView*>(QStringLiteral("curveChart"));
        QVERIFY(view);
        auto* axis = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->min(), -0.5);
        QCOMPARE(axis->max(), 199.5);
        QTRY_VERIFY(axis->count() >= 3);
        const QStringList named = axis->categoriesLabels();
        QVERIFY(named.size() <= 100);
        // Spread over the whole axis: the first in its first tenth, the last in its last.
        QVERIFY2(axis->endValue(named.first()) < 20, qPrintable(named.first()));
        QVERIFY2(axis->endValue(named.last()) >= 180, qPrintable(named.last()));
        const qreal room = view->chart()->plotArea().width() / named.size();
        const QFontMetricsF metrics(axis->labelsFont());
        for (const QString& label : named) {
            // The name of the test at that place, a few lines at most, so no
            // name runs into the axis title.
            const int place = static_cast<int>(axis->endValue(label));
            QCOMPARE(QString(label).replace(QStringLiteral("<br>"), QStringLiteral(" ")),
                     QStringLiteral("CAT 2025 Full Mock %1").arg(place + 1));
            QVERIFY2(label.count(QStringLiteral("<br>")) < 3, qPrintable(label));
            for (const QString& line : label.split(QStringLiteral("<br>")))
                QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
        }
        shoot(page, QStringLiteral("overall_200_tests"));
    }

    void desktopChoicesOnTheWire()
    {
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        QCOMPARE(chosenChip(page, "dashboardChips"), QStringLiteral("Overall"));
        auto* range = page->findChild<QComboBox*>(QStringLiteral("rangeDropdown"));
        QCOMPARE(range->currentIndex(), -1);
        QCOMPARE(range->placeholderText(), QStringLiteral("Select"));
        shoot(page, QStringLiteral("overall_dashboard_desktop"));

        // A section chip loads that section alone.
        chip(page, QStringLiteral("Data Interpretation and Logical Reasoning"))->click();
        QVERIFY(settled());
        page->rebuildNow();
        QCOMPARE(lastFields("/analysis_new"), (QStringList{"student_id=101", "category_id=1", "device_id=DEV-1",
                                                           "api_token=demo-token-101", "section_id=12"}));
        QCOMPARE(chosenChip(page, "dashboardChips"), QStringLiteral("Data Interpretation and Logical Reasoning"));

        // A range reloads the section of the last load, and stays chosen.
        choose(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown")), 0);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "section_id"), QStringLiteral("12"));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("5"));

        // A later visit: a new page, the range still chosen and still sent.
        page = show(true);
        QVERIFY(load());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("5"));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown"))->currentText(),
                 QStringLiteral("Last 5 Mocks"));
        QCOMPARE(analysis().examStats().size(), 5);
        choose(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown")), 1);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("10"));
        QCOMPARE(analysis().examStats().size(), 10);
        QCOMPARE(analysis().allExams().size(), 10);

        // The A/B/C view: the whole set first, then a test, then a section for that test.
        page->rebuildNow();
        page->openAbc();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(1));
        QCOMPARE(lastFields("/abc_analysis_new"),
                 (QStringList{"student_id=101", "category_id=1", "api_token=demo-token-101"}));
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Abc);
        auto* tests = page->findChild<QComboBox*>(QStringLiteral("testDropdown"));
        QCOMPARE(tests->count(), 10);
        const int third = tests->itemData(2).toInt();
        choose(tests, 2); // the page rebuilds: tests goes
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(2));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "exam_id"), QString::number(third));
        page->rebuildNow();
        chip(page, QStringLiteral("Quantitative Ability"))->click();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(3));
        const auto both = m_service->lastRequestTo("/abc_analysis_new");
        QCOMPARE(fieldValue(both, "exam_id"), QString::number(*page->abcTestId()));
        QCOMPARE(fieldValue(both, "section_id"), QStringLiteral("13"));
        QCOMPARE(analysis().sectionId(), 13);
        QTRY_VERIFY(analysis().abcAnalysis().sectionId == std::optional<nlohmann::ordered_json>(13));
        page->rebuildNow();
        QCOMPARE(chosenChip(page, "abcChips"), QStringLiteral("Quantitative Ability"));
        QCOMPARE(page->findChildren<CustomCard2*>().size(), 3);
        shoot(page, QStringLiteral("overall_abc_desktop"));

        // "Overall" clears the section and the test.
        chip(page, QStringLiteral("Overall"))->click();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(4));
        QCOMPARE(lastFields("/abc_analysis_new"),
                 (QStringList{"student_id=101", "category_id=1", "api_token=demo-token-101"}));
        page->rebuildNow();
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("testDropdown"))->currentIndex(), -1);

        // Back to the dashboard: all sections, no test, and the range.
        page->leaveAbc();
        QVERIFY(settled());
        QCOMPARE(lastFields("/analysis_new"), (QStringList{"student_id=101", "category_id=1", "device_id=DEV-1",
                                                           "api_token=demo-token-101", "atype=10"}));
    }

    void desktopStripWidths_data()
    {
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("no sections") << 0 << false;
        QTest::newRow("4 sections") << 4 << false;
        QTest::newRow("5 sections") << 5 << true;
    }
    void desktopStripWidths()
    {
        QFETCH(int, sections);
        QFETCH(bool, scrolls);
        OverallAnalysisPage* page = show(true);
        m_service->reply("/analysis_new", 200, OverallBodies::rows(6, sections));
        QVERIFY(load());
        auto* strip = page->findChild<QScrollArea*>(QStringLiteral("dashboardChips"));
        QVERIFY(strip);
        QCOMPARE(strip->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
                 scrolls); // no bar while the chips fit
        QCOMPARE(strip->widget()->findChildren<QPushButton*>().size(), sections + 1);
        if (!scrolls) {
            // Equal parts of the strip's width.
            const auto chips = strip->widget()->findChildren<QPushButton*>();
            const auto widths = [&chips] {
                QList<int> out;
                for (auto* each : chips)
                    out << each->width();
                return out;
            };
            QTRY_VERIFY2(chips.first()->width() * (sections + 1) > strip->width() * 3 / 4 &&
                             std::all_of(chips.begin(), chips.end(),
                                         [&chips](QPushButton* each) {
                                             return qAbs(each->width() - chips.first()->width()) <= 1;
                                         }),
                         qPrintable(QDebug::toString(widths()) + QString::number(strip->width())));
        }
        page->openAbc();
        page->rebuildNow();
        // The A/B/C strip needs a section for its "Overall" chip.
        QCOMPARE(page->findChild<QScrollArea*>(QStringLiteral("abcChips")) != nullptr, sections > 0);
    }

    void cmatDashboard()
    {
        Constant::examId = 5;
        Constant::examName = QStringLiteral("CMAT");
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        shoot(page, QStringLiteral("overall_dashboard_cmat"));
    }

    void mobileKeepsTestForSectionChips()
    {
        OverallAnalysisPage* page = show(false);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        QVERIFY(page->findChild<QScrollArea*>(QStringLiteral("chartStrip")));
        shoot(page, QStringLiteral("overall_dashboard_mobile"));
        page->openAbc();
        page->rebuildNow();
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("abcButton")));
        choose(page->findChild<QComboBox*>(QStringLiteral("testDropdown")), 1);
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(2));
        QTRY_VERIFY(analysis().abcAnalysis().examId == std::optional<QString>(QStringLiteral("1552")));
        page->rebuildNow();
        QCOMPARE(page->findChildren<CustomCard3*>().size(), 3);
        QCOMPARE(page->findChildren<CustomCard3*>().first()->width(), 250);
        shoot(page, QStringLiteral("overall_abc_mobile"));

        page->leaveAbc();
        QVERIFY(settled());
        QCOMPARE(page->abcTestId(), std::optional<int>(1552));
        page->rebuildNow();
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "section_id"), QStringLiteral("11"));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "exam_id"), QStringLiteral("1552"));
        QVERIFY(load());
        chip(page, QStringLiteral("Overall"))->click();
        QVERIFY(settled());
        page->rebuildNow();
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "exam_id"), QStringLiteral("<absent>"));
    }

    void failedAbcSaysSoAndRetries_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    // A chip whose topics cannot load shows that, with a retry, and none of
    // the earlier choice's topics.
    void failedAbcSaysSoAndRetries()
    {
        QFETCH(bool, desktop);
        OverallAnalysisPage* page = show(desktop);
        QVERIFY(load());
        page->openAbc();
        page->rebuildNow();
        choose(page->findChild<QComboBox*>(QStringLiteral("testDropdown")), 1);
        QVERIFY(settled());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
        devserver::ScriptedReply refused;
        refused.status = 500;
        refused.body = "not json";
        m_service->script("/abc_analysis_new", refused);
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QTRY_VERIFY(analysis().abcFailed());
        page->rebuildNow();
        auto* failure = page->findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        shoot(page, desktop ? QStringLiteral("overall_abc_failed_desktop")
                            : QStringLiteral("overall_abc_failed_mobile"));
        m_service->clearScripts();
        m_service->holdRoute("/abc_analysis_new", "retry");
        const std::size_t before = sent("/abc_analysis_new").size();
        failure->findChild<QPushButton*>()->click();
        QTRY_VERIFY(sent("/abc_analysis_new").size() > before);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"), QStringLiteral("11"));
        // While the topics are on their way the page shows none of another choice's.
        QVERIFY(analysis().abcLoading());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
        QVERIFY(page->findChildren<CustomCard3*>().isEmpty());
        QVERIFY(page->findChild<BusyIndicator*>());
        m_service->openGate("retry");
        QTRY_VERIFY(!analysis().abcLoading());
        QVERIFY(!analysis().abcFailed());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
    }

    void desktopBackGoesHome()
    {
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        state<MenueProveder>().updateScreen(QStringLiteral("Analysis"));
        page->goHome();
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        QVERIFY(!state<MenueProveder>().selectedMenu().has_value());
    }

    // The back arrow returns to the shell on the page stack, on its Home
    // tab, instead of stacking a new shell over it.
    void mobileBackReturnsToShell()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        MobileTabPages::registerPage(QStringLiteral("AnalyzeScreen"), [] { return new AnalyzeScreen; });
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new PageNavigator(&root);
        layout->addWidget(pages);
        root.resize(400, 820);
        root.show();
        auto* shell = new MyBottomBarPage(3);
        pages->push(shell);
        QTRY_VERIFY(shell->isVisible());
        QVERIFY(settled());
        auto* page = qobject_cast<OverallAnalysisPage*>(shell->shownPage());
        QVERIFY(page);
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Dashboard);
        shoot(&root, QStringLiteral("overall_tab_mobile"));
        page->goHome();
        QCOMPARE(pages->count(), 1);
        QCOMPARE(shell->selectedIndex(), 0);
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    void demoChipsOpenExplanations_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tagline");
        QTest::newRow("Overall") << "Overall"
                                 << "A: 'A'BSOLUTE STAR.."
                                 << "These are your best weapons to score a 99%ile.";
        QTest::newRow("Quantitative Aptitude") << "Quantitative Aptitude"
                                               << "C: 'C'AREFUL HERE.." << QString();
        QTest::newRow("Verbal") << "Verbal"
                                << "B: 'B'E CAREFUL.."
                                << "Please utilize us and embrace greatness.";
    }
    void demoChipsOpenExplanations()
    {
        QFETCH(QString, chip);
        QFETCH(QString, title);
        QFETCH(QString, tagline);
        DesktopLectuerAnalyis::DesktopLectuerAnalyis page;
        page.resize(1280, 720);
        page.show();
        ::chip(&page, chip)->click();
        QCOMPARE(page.selectedChip(), chip);
        QTRY_COMPARE(chosenChip(&page, "demoChips"), chip);
        auto* dialog = page.findChild<DesktopLectuerAnalyis::CustomAlertDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->tagline(), tagline);
        QVERIFY(sent("/analysis_new").empty() && sent("/abc_analysis_new").empty());
    }

    void demoViewsAndSwitch()
    {
        DesktopLectuerAnalyis::DesktopLectuerAnalyis page;
        page.resize(1280, 720);
        page.show();
        QCOMPARE(DesktopLectuerAnalyis::DesktopLectuerAnalyis::_chartData().size(), 5);
        shoot(&page, QStringLiteral("demo_overview"));
        QVERIFY(page.circleLeft());
        auto* knob = page.findChild<QAbstractButton*>(QStringLiteral("circleSwitch"));
        knob->click();
        QVERIFY(!page.circleLeft());
        knob->click();
        QVERIFY(page.circleLeft());
        page.findChild<QPushButton*>(QStringLiteral("demoAbcButton"))->click();
        QCOMPARE(page.view(), std::optional<QString>(QStringLiteral("abc")));
        QTRY_COMPARE(page.findChildren<QLabel*>(QStringLiteral("stickyLabel")).size(), 3);
        shoot(&page, QStringLiteral("demo_abc"));
        page.findChild<QPushButton*>(QStringLiteral("backButton"))->click();
        QVERIFY(!page.view());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("demoOverview")));
        QCOMPARE(page.selectedChip(), QStringLiteral("Overall"));
    }
};

QTEST_MAIN(OverallPageTest)
#include "tst_overall_page.moc"
