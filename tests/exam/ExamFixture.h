#pragma once

// What the exam screen tests share: the signed-in fixture, a manual tick
// source so clocks run only when a test advances them, a window to show a
// page in, and builders of "/start-test-new" replies.
#include "SignedInFixture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "Api/HttpExchange.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/StartTestProvider.h"
#include "Screens/SectionTabs.h"
#include "Screens/SingleTestAnalyze.h"
#include "SidePanel.h"
#include "TickSource.h"

using json = nlohmann::ordered_json;

// One question of a reply: options as HTML fragments (a JSON list held as text).
inline json question(int id, const QStringList& options, const QString& type = QStringLiteral("mcq"),
                     const QString& paragraph = QString())
{
    json list = json::array();
    for (const QString& option : options)
        list.push_back(option.toStdString());
    json q = {{"id", id},
              {"question_type", type.toStdString()},
              {"difficulty_level", "easy"},
              {"question", QStringLiteral("<p>Question %1: what is <b>%1 + 1</b>?</p>").arg(id).toStdString()},
              {"paragraph", paragraph.isEmpty() ? json() : json(paragraph.toStdString())},
              {"options", list.dump()},
              {"marks", 3},
              {"negative_marks", 1}};
    return q;
}

inline json answerRow(int questionId, const json& answer = nullptr, int attempted = 0, int bookmarked = 0)
{
    return {{"id", 9000 + questionId}, {"time_taken", 0},        {"question_id", questionId},
            {"answer_id", answer},     {"attempted", attempted}, {"bookmarked", bookmarked}};
}

inline QStringList fourOptions()
{
    return {QStringLiteral("<p>Two</p>"), QStringLiteral("<p>Three</p>"), QStringLiteral("<p>Four</p>"),
            QStringLiteral("<p>Five</p>")};
}

// A test of count questions without sections.
inline json plainTest(int count, int calculator = 1, int timeLeft = 3600)
{
    json questions = json::array();
    json answers = json::array();
    for (int i = 1; i <= count; ++i) {
        questions.push_back(question(100 + i, fourOptions()));
        answers.push_back(answerRow(100 + i));
    }
    return {{"success", true},
            {"test", json::array({{{"id", 77},
                                   {"mock_title", "Sectional Test 4"},
                                   {"mock_duration", "60"},
                                   {"negative_marks", "1"},
                                   {"calculator", calculator},
                                   {"section_wise_timer", 0},
                                   {"section_switching", 0}}})},
            {"result", json::array({{{"id", 555}, {"time_left", timeLeft}}})},
            {"questions", questions},
            {"answers", answers}};
}

// A full mock: sections of the given question counts, each with its clock.
inline json sectionedTest(const QList<int>& counts, const QList<int>& sectionSeconds, int switching = 1,
                          int sectionTimers = 1)
{
    json sections = json::array();
    int id = 200;
    const QStringList names = {QStringLiteral("Verbal Ability"), QStringLiteral("Data Interpretation"),
                               QStringLiteral("Quantitative Aptitude")};
    for (int s = 0; s < counts.size(); ++s) {
        json questions = json::array();
        json answers = json::array();
        for (int i = 0; i < counts.at(s); ++i) {
            ++id;
            questions.push_back(question(id, fourOptions()));
            answers.push_back(answerRow(id));
        }
        sections.push_back({{"section_id", 10 + s},
                            {"section_name", names.value(s).toStdString()},
                            {"duration", "40"},
                            {"time_left", sectionSeconds.value(s)},
                            {"questions", questions},
                            {"answers", answers}});
    }
    return {{"success", true},
            {"test", json::array({{{"id", 88},
                                   {"mock_title", "Full Mock 12"},
                                   {"mock_duration", "120"},
                                   {"negative_marks", "1"},
                                   {"calculator", 1},
                                   {"section_wise_timer", sectionTimers},
                                   {"section_switching", switching}}})},
            {"result", json::array({{{"id", 556}, {"time_left", 7200}}})},
            {"sections", sections}};
}

// A full mock of count sections of one question each, named "Section 1" on.
inline json manySections(int count)
{
    json reply = sectionedTest(QList<int>(count, 1), QList<int>(count, 600));
    for (int s = 0; s < count; ++s)
        reply["sections"][s]["section_name"] = "Section " + std::to_string(s + 1);
    return reply;
}

// The section tabs a strip has made: its tab widgets, not one per section.
inline qsizetype tabsMade(SectionTabs* strip)
{
    qsizetype made = 0;
    for (QPushButton* button : strip->findChildren<QPushButton*>())
        made += button->objectName().startsWith(QLatin1String("tab"));
    return made;
}

// A test title wider than the exam screens' title bar at 800 x 600 and on
// the mobile form.
inline const QString kLongTitle =
    QStringLiteral("CAT Sectional Test 14: Verbal Ability and Reading Comprehension with Para Jumbles");

// The title bar shows a long title cut with an ellipsis, never mid-word
// without one, and names it whole in its tooltip.
inline void checkElidedTitle(QLabel* title, const QString& full)
{
    QVERIFY(title);
    QCOMPARE(title->toolTip(), full);
    QVERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
    QVERIFY(full.startsWith(title->text().chopped(1)));
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
}

// Section names wider than the desktop tab strip at 1280 x 720 together.
inline const QStringList kLongSectionNames{QStringLiteral("Verbal Ability and Reading Comprehension"),
                                           QStringLiteral("Data Interpretation and Logical Reasoning"),
                                           QStringLiteral("Quantitative Ability and Data Sufficiency"),
                                           QStringLiteral("General Awareness and Business Current Affairs")};

// Walks the strip from its start to its end by its arrow. At every stop each
// tab is drawn whole between the arrows or not at all, and a drawn tab shows
// its name whole or cut with an ellipsis; the arrows show while tabs lie
// beyond them. What breaks that, one line each.
inline QStringList tabsCut(SectionTabs* tabs)
{
    QStringList faults;
    const auto check = [&](const QString& stop) {
        QApplication::processEvents();
        const QRect band = tabs->clearBand();
        int drawn = 0;
        for (int i = 0; i < tabs->names().size(); ++i) {
            QPushButton* tab = tabs->tab(i);
            if (!tab)
                continue; // not made: far from the view
            const QRect place(tab->mapTo(tabs->viewport(), QPoint(0, 0)), tab->size());
            const QString name = tab->property("fullName").toString();
            const QString fault = QStringLiteral("%1, tab %2 \"%3\" at %4..%5 in %6..%7: ")
                                      .arg(stop)
                                      .arg(i)
                                      .arg(tab->text())
                                      .arg(place.left())
                                      .arg(place.right())
                                      .arg(band.left())
                                      .arg(band.right());
            if (!tabs->isTabDrawn(i))
                continue;
            ++drawn;
            if (!band.contains(place))
                faults << fault + QStringLiteral("drawn beyond the band");
            if (tab->text() != name &&
                !(tab->text().endsWith(QChar(0x2026)) && name.startsWith(tab->text().chopped(1))))
                faults << fault + QStringLiteral("name cut without an ellipsis");
            if (tab->sizeHint().width() > tab->width())
                faults << fault + QStringLiteral("narrower than its name");
        }
        if (drawn == 0)
            faults << stop + QStringLiteral(": no tab drawn");
    };
    QScrollBar* bar = tabs->horizontalScrollBar();
    bar->setValue(bar->minimum());
    check(QStringLiteral("start"));
    for (int step = 0; step < 20 && tabs->moreAfter()->isVisible(); ++step) {
        tabs->moreAfter()->click();
        check(QStringLiteral("at %1").arg(bar->value()));
    }
    if (bar->value() != bar->maximum())
        faults << QStringLiteral("the arrow stops before the end");
    bar->setValue(bar->minimum());
    return faults;
}

class ExamFixture : public SignedInFixture
{
protected:
    StartTestProveder& session() { return state<StartTestProveder>(); }

    void setUpOnce()
    {
        SignedInFixture::setUpOnce();
        SidePanel::setAnimationDuration(0);
    }

    void setUpEach()
    {
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
        SignedInFixture::setUpEach();
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::testTypeCode = 2;
        m_service->reply("/save-exam-timer-new", 200, R"({"success":true})");
        m_service->reply("/save-answer-new", 200, R"({"success":true,"message":"Saved"})");
    }

    void tearDownEach()
    {
        closeWindow();
        // A request a case left under way lands now, not in the next case's
        // counts.
        QTRY_COMPARE_WITH_TIMEOUT(Api::HttpExchange::unfinishedCount(), 0, 20000);
        QCoreApplication::processEvents();
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    // Shows a page filling a window of width x height, made as Page(args..., window);
    // null when the window never shows.
    template <class Page, class... Args> Page* openInWindow(int width, int height, Args&&... args)
    {
        m_window = new QWidget;
        m_window->resize(width, height);
        auto* page = new Page(std::forward<Args>(args)..., m_window);
        page->setGeometry(0, 0, width, height);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            return nullptr;
        QCoreApplication::processEvents();
        return page;
    }
    void closeWindow()
    {
        delete m_window;
        m_window = nullptr;
    }

    // The form pages are laid out for: desktop or mobile, at a window width.
    void useForm(bool desktop, int width)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = width;
    }

    // A window of the given size holding page, shown and active.
    bool showActive(QWidget* page, QSize size)
    {
        m_window = new QWidget;
        m_window->resize(size);
        auto* fill = new QHBoxLayout(m_window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(page);
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window);
    }

    // Whether every load of the single-test analysis has ended.
    bool analysisSettled()
    {
        auto& analysis = state<SingleTestAnalysisProveder>();
        return QTest::qWaitFor([&analysis] {
            return !analysis.loading() && !analysis.statsLoading() && !analysis.leaderboardLoading() &&
                   !analysis.questionsLoading() && !analysis.difficultyLoading() &&
                   Api::HttpExchange::unfinishedCount() == 0;
        });
    }

    // The single-test analysis of test 1501 on its sectional face, at the
    // right of a window of windowSize as the shell places it (pageSize wide),
    // its question rows built and no rebuild still queued.
    bool showSectionalAnalysis(QSize windowSize, QSize pageSize, SingleTestAnalyze*& analyze)
    {
        Constant::testTypeCode = 5;
        auto& analysis = state<SingleTestAnalysisProveder>();
        analysis.openTest(1501);
        if (!analysisSettled())
            return false;
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        analyze = new SingleTestAnalyze(analysis, state<AllTestListProveder>(), state<LectureProveder>(),
                                        state<MenueProveder>(), &m_navigator, 1);
        analyze->setFixedSize(pageSize);
        row->addWidget(analyze);
        if (!showActive(holder, windowSize))
            return false;
        analyze->chooseSectional();
        if (!analysisSettled() || !QTest::qWaitFor([analyze] {
                return analyze->findChild<QWidget*>(QStringLiteral("questionRow")) != nullptr;
            }))
            return false;
        analyze->rebuildNow();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return true;
    }

    // Loads a test through the session as the instruction screen would.
    bool start(const json& reply, int typeCode)
    {
        Constant::testTypeCode = typeCode;
        m_service->reply("/start-test-new", 200, reply.dump());
        const int id = reply["test"][0]["id"].get<int>();
        return waitFor(session().loadStartTestData(id)) && !session().session().questions().isEmpty();
    }

    // Advances the manual clock one second at a time, letting replies in between.
    void advanceSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_ticks->advance(std::chrono::milliseconds(1000));
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<TickSource> m_ticks;
    QWidget* m_window = nullptr;
};
