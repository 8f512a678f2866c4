/*
 * Drives the desktop and mobile review pages against a scripted service and reads the outcome back
 * from their widgets, found by object name, type or dynamic property. A test scripts the replies,
 * loads questions into the shared review(), builds a page on it, then clicks or types and checks
 * the page, the requests sent and what the recording navigator and messenger received. Replies can
 * be held behind a named gate, which lets a test look at the page while a load or save is still
 * under way; the hold must be set before the request goes out. Platform name, test type and title
 * are global Constants that tests set at the point where the page is meant to read them.
 */
#include "ReviewFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTextDocument>

#include "BusyIndicator.h"
#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"
#include "FocusKeys.h"
#include "HtmlView.h"
#include "Kit/FocusRing.h"
#include "PillButton.h"
#include "Screens/ExamQuestionsAnswerMobile.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReviewLoadStatus.h"
#include "Widgets/ReviewNumberGrid.h"
#include "Widgets/ReviewOverlay.h"
#include "Widgets/ReviewSectionSelector.h"
#include "Widgets/ReviewSummary.h"
#include "Widgets/RoundBackButton.h"

using Sections = ExamAnalysisModel::Sections;

namespace {

// Builds the section list handed to the pages. The ids are 11, 12 and 13 in list order, so
// choosing entry 1 must request section 12; sectionChoiceReloadsFromTheFirstQuestion relies on
// this.
QList<Sections> threeSections()
{
    QList<Sections> list;
    const char* names[] = {"Verbal Ability", "Data Interpretation", "Quantitative Ability"};
    for (int i = 0; i < 3; ++i) {
        Sections section;
        section.sectionId = 11 + i;
        section.sectionSectionName = QString::fromLatin1(names[i]);
        list << section;
    }
    return list;
}

// Searches the whole tree below root by object name and type. The result is null when there is no
// such widget, and tests use that to state that a control is not offered. Controls of a question
// are rebuilt, so look them up again after each step instead of keeping the pointer.
template <class T = QWidget> T* named(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

// The outcome of each option row, in order.
QStringList optionOutcomes(QWidget* page)
{
    // Keyed by option number, so the result is sorted by option whatever order the widgets are
    // found in. Two widgets with the same number would leave one entry.
    QMap<int, QString> rows;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // Widgets that never had the property return an invalid QVariant and are skipped.
        if (widget->property("optionNumber").isValid())
            rows.insert(widget->property("optionNumber").toInt(), widget->property("outcome").toString());
    }
    return rows.values();
}

// Looks for a label whose whole text equals the given one; a longer label that merely contains it
// does not count.
bool shows(QWidget* page, const QString& text)
{
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // isVisibleTo() asks whether the label would show if the page did, so hidden labels are
        // left out even when the page itself is not on screen.
        if (label->isVisibleTo(page) && label->text() == text)
            return true;
    }
    return false;
}

void click(QAbstractButton* button)
{
    // On a null button this marks the test as failed but returns from this helper only; the
    // calling test goes on to its next line.
    QVERIFY(button);
    button->click();
}

} // namespace

using FocusKeys::focused;
using FocusKeys::ringed;
using FocusKeys::tabTo;

class ReviewScreensTest final : public ReviewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, and init() before each test function and each
    // data row, so every row starts from setUpEach().
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    // Every fragment of the review (passage, question, options, solution)
    // goes through the shared safe view: no style or script, no local file,
    // no link to follow.
    void reviewHtmlIsShownSafely()
    {
        // The image has to exist as a real file. Otherwise a view that did read local files would
        // also come up empty, and the check would prove nothing.
        QTemporaryFile image(QDir::tempPath() + QStringLiteral("/reviewXXXXXX.png"));
        QVERIFY(image.open());
        QImage(8, 8, QImage::Format_ARGB32).save(&image, "PNG");
        // Closing keeps the file on disk; it is removed when the QTemporaryFile goes out of scope
        // at the end of the test.
        image.close();
        const std::string path = image.fileName().toStdString();
        const std::string local = "file://" + path;
        const std::string unsafe = "<style>p{color:red}</style><script>alert(1)</script>"
                                   "<a href=\"https://example.com\">link</a><img src=\"" +
                                   local + "\"><img src=\"" + path + "\">";
        auto q = ReviewReplies::question(501, 1, "2", 0);
        q["question__paragraph"] = "<p>Passage</p>" + unsafe;
        q["question__question"] = "<p>Question</p>" + unsafe;
        q["question__explanation"] = "<p>Because</p>" + unsafe;
        const nlohmann::ordered_json options = {"<p>one</p>" + unsafe, "<p>two</p>" + unsafe};
        // The service sends the options as a JSON list encoded in a text, so the list is dumped
        // into a string before it goes into the question.
        q["question__options"] = options.dump();
        const nlohmann::ordered_json reply = {{"status", "Success"},
                                              {"question_answers", nlohmann::ordered_json::array({q})},
                                              {"result", nlohmann::ordered_json::array()}};
        m_service->reply("/exam_question_answer_new", 200, reply.dump());
        QVERIFY(waitFor(review().loadData(1501, 0)));
        ExamQuestionAnswerDesktop page(review(), &m_navigator, {});
        page.resize(1280, 720);
        page.show();
        // The solution's view belongs to the overlay this click opens, so it must be open before
        // the views are counted.
        click(named<PillButton>(&page, "textSolutionButton"));
        QVERIFY(page.explanationOverlay());
        const QList<HtmlView*> views = page.findChildren<HtmlView*>();
        QCOMPARE(views.size(), 5); // passage, question, two options, solution
        for (HtmlView* view : views) {
            // The word "link" must survive: it shows that the fragment was rendered and only its
            // unwanted parts were dropped, which an empty view would not.
            const QString text = view->toPlainText();
            QVERIFY2(text.contains(QStringLiteral("link")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("alert")) && !text.contains(QStringLiteral("color:red")),
                     qPrintable(text));
            QVERIFY(!view->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
            for (const std::string& source : {local, path}) {
                const QVariant shown =
                    view->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(source)));
                QVERIFY(shown.isNull() || shown.value<QImage>() == HtmlView::blankImage());
            }
        }
    }

    // Covers both forms with a reply that is refused or unreadable and with a successful one that
    // has no questions. The first kind shows the general failure text, the second "No data found".
    void failedLoadShowsMessageAndBack_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        const QString failed = ReviewLoadStatus::failureText();
        QTest::newRow("desktop, refused") << false << R"({"status":"failed"})" << failed;
        QTest::newRow("desktop, no questions")
            << false << R"({"status":"Success","question_answers":[],"result":[]})"
            << "No data found";
        QTest::newRow("mobile, unreadable") << true << "nonsense" << failed;
        QTest::newRow("mobile, no questions")
            << true << R"({"status":"Success","question_answers":[],"result":[]})"
            << "No data found";
    }
    void failedLoadShowsMessageAndBack()
    {
        QFETCH(bool, mobile);
        QFETCH(QString, body);
        QFETCH(QString, text);
        // The reply waits behind the gate "load". Without it the load could be over before the
        // busy indicator is checked.
        m_service->hold("/exam_question_answer_new", "load", 200, body.toStdString());
        const QFuture<void> load = review().loadData(1501, 0);
        // The two branches have unrelated pointer types, so one is cast to QWidget* to give the
        // conditional a common type.
        std::unique_ptr<QWidget> page(
            mobile ? static_cast<QWidget*>(new ExamQuestionsAnswerMobile(review(), &m_navigator, {}))
                   : new ExamQuestionAnswerDesktop(review(), &m_navigator, {}));
        page->resize(mobile ? QSize(400, 820) : QSize(1280, 720));
        page->show();
        QVERIFY(page->findChild<BusyIndicator*>()->isVisible());
        m_service->openGate("load");
        QVERIFY(waitFor(load));
        // Polled, because the finished future does not promise that the page has already reacted
        // to it.
        QTRY_VERIFY(!page->findChild<BusyIndicator*>()->isVisible());
        QVERIFY(shows(page.get(), text));
        auto* back = named<RoundBackButton>(page.get(), "backButton");
        QVERIFY(back->isVisible());
        click(back);
        // The navigator only counts: one click on the arrow must ask for exactly one step back.
        QCOMPARE(m_navigator.pops, 1);
        // The four rows write four different pictures, for example review_mobile_empty for the
        // mobile row without questions.
        TestSupport::saveScreenshot(page.get(),
                                    QStringLiteral("review_%1_%2")
                                        .arg(mobile ? "mobile" : "desktop")
                                        .arg(text == QLatin1String("No data found") ? "empty" : "error"));
    }

    // A full mock whose section list did not come: the review says so with
    // Retry, instead of every section's questions under an empty selector;
    // Retry, answered as it should be, brings the sections and the first
    // section's questions.
    void sectionsThatDidNotComeSayItWithRetry_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("fault");
        // Two forms times seven faults give 14 rows, named like "mobile, cut off".
        for (const bool mobile : {false, true}) {
            for (const char* fault :
                 {"500 with HTML", "empty body", "invalid JSON", "cut off", "reset", "stall", "not a success"})
                QTest::addRow("%s, %s", mobile ? "mobile" : "desktop", fault)
                    << mobile << QString::fromLatin1(fault);
        }
    }
    void sectionsThatDidNotComeSayItWithRetry()
    {
        QFETCH(bool, mobile);
        QFETCH(QString, fault);
        if (mobile)
            Constant::platformName = QStringLiteral("Android");
        loadFive(); // an earlier review, which must not show through
        // Forgets the requests of loadFive(), so that the later check for no question request sees
        // only what this test caused.
        m_service->clearRequests();
        const std::string path = "/exam-analysis-new";
        // A clock that moves only when told to. It is installed for the "stall" row alone; the
        // other faults end by themselves.
        TickSource ticks(TickSource::Mode::Manual);
        if (fault == QLatin1String("500 with HTML"))
            m_service->reply(path, 500, "<html><body>Internal Server Error</body></html>");
        else if (fault == QLatin1String("empty body"))
            m_service->reply(path, 200, "");
        else if (fault == QLatin1String("invalid JSON"))
            m_service->reply(path, 200, R"({"status":"Success","section_wise_stats":[})");
        else if (fault == QLatin1String("cut off"))
            m_service->truncate(path, 200, R"({"status":"Success","section_wise_stats":[]})", 20);
        else if (fault == QLatin1String("reset"))
            m_service->drop(path);
        else if (fault == QLatin1String("not a success"))
            m_service->reply(path, 200, R"({"status":"failed"})");
        else {
            m_service->stall(path);
            TickSource::install(&ticks);
        }
        const auto sections = review().loadSectionDataList(1501);
        if (fault == QLatin1String("stall")) {
            // The clock may only jump once the request has reached the service; before that there
            // would be no waiting call to run out of time.
            QTRY_COMPARE(m_service->requestsTo(path).size(), std::size_t(1));
            // One jump of 60000 ms lets the stalled call give up without the test waiting a real
            // minute.
            ticks.advance(std::chrono::milliseconds(60000));
        }
        QVERIFY(waitFor(sections));
        // Takes the manual clock out again before the page is built and Retry runs; it is a local
        // object and must not stay installed beyond this test.
        TickSource::install(nullptr);
        // A failed request gives an empty list, not an exception, so the list alone looks like a
        // test without sections. The flag is what tells the two apart.
        QVERIFY(review().sectionsFailed());
        QVERIFY(sections.result().isEmpty());

        std::unique_ptr<QWidget> page(
            mobile ? static_cast<QWidget*>(new ExamQuestionsAnswerMobile(review(), &m_navigator, {}))
                   : new ExamQuestionAnswerDesktop(review(), &m_navigator, {}));
        page->resize(mobile ? QSize(400, 820) : QSize(1280, 720));
        page->show();
        QVERIFY(shows(page.get(), ReviewLoadStatus::sectionsFailureText()));
        // The content may be missing or merely hidden; both are accepted.
        QVERIFY(!named(page.get(), "content") || !named(page.get(), "content")->isVisible());
        QVERIFY(review().questionAnswers().isEmpty());
        // Without sections no question request may go out, as it would bring the questions of
        // every section.
        QVERIFY(m_service->requestsTo("/exam_question_answer_new").empty());
        QVERIFY(named<RoundBackButton>(page.get(), "backButton")->isVisible());
        if (mobile) {
            // In this state openDrawer() must do nothing: there is no summary, selector or grid
            // worth showing, and drawer() stays null.
            static_cast<ExamQuestionsAnswerMobile*>(page.get())->openDrawer();
            QVERIFY(!static_cast<ExamQuestionsAnswerMobile*>(page.get())->drawer());
        }
        // All faults end in the same page, so one row per form takes the picture and the others do
        // not overwrite it.
        if (fault == QLatin1String("reset"))
            TestSupport::saveScreenshot(
                page.get(), QStringLiteral("review_%1_sections_failed").arg(mobile ? "mobile" : "desktop"));

        // Drops the faulty reply first, so that Retry meets the service's regular answers.
        m_service->clearScripts();
        auto* retry = named<LoadFailurePanel>(page.get(), "sectionsFailure")->retryButton();
        QVERIFY(retry->isVisible());
        click(retry);
        // Both halves are needed: a review that is not loading but still has no questions would
        // satisfy the first one alone.
        QTRY_VERIFY(!review().isLoading() && !review().questionAnswers().isEmpty());
        QVERIFY(!review().sectionsFailed());
        QCOMPARE(review().sections().size(), 3);
        // The id is optional, so both comparisons below read a missing one as -1. The request must
        // name the first section although nobody chose it.
        const auto first = review().sections().first().sectionId;
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_question_answer_new"), "section_id"),
                 QString::number(first.value_or(-1)));
        QTRY_VERIFY(!shows(page.get(), ReviewLoadStatus::sectionsFailureText()));
        // On mobile the selector lives in the drawer and does not exist until that is opened.
        if (mobile)
            static_cast<ExamQuestionsAnswerMobile*>(page.get())->openDrawer();
        auto* combo = page->findChild<ReviewSectionSelector*>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        // After Retry the selector stands on the loaded section, unlike a page given its sections
        // from outside, which starts without a choice.
        QCOMPARE(combo->currentData().toLongLong(), first.value_or(-1));
    }

    // The desktop test list names the reviewed test only after it has opened
    // the page: the header shows the new title once the review has loaded.
    void desktopTitleFollowsTheOpener()
    {
        // The old title is in place while the page is built and the new one is set while the reply
        // is held. A page that read the title only in its constructor would keep "Earlier test".
        Constant::currentTestTitle = QStringLiteral("Earlier test");
        m_service->hold("/exam_question_answer_new", "load", 200, ReviewReplies::fiveQuestions());
        const QFuture<void> load = review().loadData(1501, 0);
        ExamQuestionAnswerDesktop page(review(), &m_navigator, {});
        page.resize(1280, 720);
        page.show();
        Constant::currentTestTitle = QStringLiteral("CAT Full Mock 1");
        m_service->openGate("load");
        QVERIFY(waitFor(load));
        // Polled, since the header changes on the page's reaction to the load and not within the
        // load itself.
        QTRY_COMPARE(named<QLabel>(&page, "reviewTitle")->text(), QStringLiteral("CAT Full Mock 1"));
    }

    // A title wider than its bar ends in "…" with the whole title as its
    // tooltip, on both forms.
    void longTitleEndsInAnEllipsis_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop 800x600") << true << QSize(800, 600);
        QTest::newRow("mobile") << false << QSize(400, 820);
    }
    void longTitleEndsInAnEllipsis()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        const QString title = QStringLiteral("Verbal Ability and Reading Comprehension Sectional 3 with a "
                                             "Long Name That Does Not Fit Any Bar");
        // Set before the page is built, because the test never opens the gate of a later load that
        // could refresh the title.
        Constant::currentTestTitle = title;
        if (!desktop)
            Constant::platformName = QStringLiteral("Android");
        loadFive();
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<ExamQuestionAnswerDesktop>(review(), &m_navigator, threeSections());
        else
            page = std::make_unique<ExamQuestionsAnswerMobile>(review(), &m_navigator, threeSections());
        page->resize(size);
        page->show();
        // The text can only be fitted once the labels have their real width, so the window must be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The mobile form adds " - Solution" to the title, and the tooltip has to carry that as
        // well.
        const QString full = desktop ? title : title + QStringLiteral(" - Solution");
        for (const char* name : {"reviewTitle", "stripTitle"}) {
            auto* label = named<QLabel>(page.get(), name);
            // Not every form has both labels; "stripTitle" is skipped where it is not found.
            if (!label)
                continue;
            // Polled, as the shortening follows the layout. 0x2026 is the single character "…",
            // not three dots.
            QTRY_VERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
            // Without its last character, the "…", and any space left before it, the label must be
            // the beginning of the title. The cut therefore falls before the " - Solution" of the
            // mobile form.
            QVERIFY(title.startsWith(label->text().chopped(1).trimmed()));
            // Measured in pixels with the label's own font: the shortened text has to fit, not
            // merely end in "…".
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QCOMPARE(label->toolTip(), full);
        }
    }

    // Walks one page through the whole review. The steps build on each other: question 1 is
    // answered right, question 2 wrong, question 3 not at all, and the solutions and the bookmark
    // are then tried on question 3. A step added in between changes what the later ones see.
    void desktopStepsThroughTheReview()
    {
        loadFive();
        ExamQuestionAnswerDesktop page(review(), &m_navigator, threeSections());
        page.resize(1280, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(named<QLabel>(&page, "reviewTitle")->text(), QStringLiteral("CAT Full Mock 1"));
        // The three figures add up to the five loaded questions, 2 + 1 + 2, which is also the
        // number of cells in the grid.
        QCOMPARE(page.findChild<ReviewSummary*>()->figures(), (QStringList{"2", "1", "2"}));
        QCOMPARE(page.findChild<ReviewNumberGrid*>()->cellCount(), 5);
        // The first question has a passage: its heading carries the number.
        QCOMPARE(named<QLabel>(&page, "passageHeading")->text(), QStringLiteral("Question No 1"));
        // One row is "right" and the rest are neutral; a right answer does not mark the others.
        QCOMPARE(optionOutcomes(&page), (QStringList{"neutral", "neutral", "right", "neutral"}));
        QVERIFY(!named(&page, "revealButton")); // a right answer offers no "View Answer"
        QCOMPARE(named<QLabel>(&page, "youTime")->text(), QStringLiteral("01:15"));
        // The two zeros differ by design: "00:00" is what timeText() makes of the text "0", while
        // the bare "0" below stands for an absent, null or empty field or the number 0.
        QCOMPARE(named<QLabel>(&page, "topperTime")->text(), QStringLiteral("00:00"));
        QCOMPARE(named<QLabel>(&page, "overallTime")->text(), QStringLiteral("0"));
        QCOMPARE(named<QLabel>(&page, "topperAttempt")->text(), QStringLiteral("45.0%"));
        QCOMPARE(named<QLabel>(&page, "overallAttempt")->text(), QStringLiteral("0%"));
        QCOMPARE(named<QLabel>(&page, "topperAccuracy")->text(), QStringLiteral("75.6%"));
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_desktop_passage")).size() > 0);

        // The second question: wrong answer 2, correct 3; reveal it.
        click(named<PillButton>(&page, "nextButton"));
        // The click runs the page's handlers before it returns, so the new heading can be read
        // without waiting.
        QCOMPARE(named<QLabel>(&page, "questionHeading")->text(), QStringLiteral("Question No. 2"));
        QCOMPARE(optionOutcomes(&page), (QStringList{"neutral", "wrong", "neutral", "neutral"}));
        click(named<PillButton>(&page, "revealButton"));
        // The button is looked up again because revealing rebuilds the question, and the earlier
        // button may be gone.
        QCOMPARE(named<PillButton>(&page, "revealButton")->text(), QStringLiteral("Hide Answer"));
        // Only option 3 changes. The chosen option 2 keeps its "wrong", since revealing wins over
        // the answer only on the revealed row itself.
        QCOMPARE(optionOutcomes(&page), (QStringList{"neutral", "wrong", "revealed", "neutral"}));
        QVERIFY(!named(&page, "videoSolutionButton")); // no video on even questions
        QCoreApplication::processEvents();             // the rebuilt rows show on the next pass of the event loop
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_desktop_revealed")).size() > 0);

        // The unanswered third: every row faint.
        click(named<PillButton>(&page, "nextButton"));
        QCOMPARE(optionOutcomes(&page), (QStringList{"unanswered", "unanswered", "unanswered", "unanswered"}));

        // Text and video solutions.
        click(named<PillButton>(&page, "textSolutionButton"));
        QVERIFY(page.explanationOverlay() && page.explanationOverlay()->isVisible());
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_desktop_text_solution")).size() > 0);
        click(named<RoundBackButton>(page.explanationOverlay(), "explanationBack"));
        // The overlay may go away after the click has returned, so its absence is polled for.
        QTRY_VERIFY(!page.explanationOverlay());
        click(named<PillButton>(&page, "videoSolutionButton"));
        // The navigator records the dialog instead of opening it, so its name and arguments can be
        // checked without playing a video.
        QCOMPARE(m_navigator.dialogs.size(), size_t(1));
        QCOMPARE(m_navigator.dialogs[0].name, QStringLiteral("CustomAlertDialog"));
        QCOMPARE(m_navigator.dialogs[0].arguments.value("url").toString(),
                 QStringLiteral("https://media.example/s.mp4"));
        QCOMPARE(m_navigator.dialogs[0].arguments.value("title").toString(), QStringLiteral("Solution"));

        // The bookmark flips back when the service refuses it.
        m_service->hold("/save_question", "save", 200, R"({"success":false})");
        // This pointer is kept up to the end of the test: the bookmark button stays the same from
        // question to question, unlike the reveal button.
        auto* bookmark = named<PillButton>(&page, "bookmarkButton");
        click(bookmark);
        // The bookmark turns on at once, before the service has answered. The held reply makes
        // this moment visible.
        QVERIFY(bookmark->property("saved").toBool());
        m_service->openGate("save");
        // The refusal arrives only now; the page has to take the bookmark back and send one
        // message.
        QTRY_VERIFY(!bookmark->property("saved").toBool());
        QCOMPARE(m_messenger.messages, QStringList{"Something Went to Be Wrong "});

        // A number cell shows its question.
        review().showQuestion(4);
        // The button follows the question: the one at index 4 comes already saved, although the
        // save on the third was refused.
        QVERIFY(bookmark->property("saved").toBool());
    }

    // The test type decides whether there is a selector, not the section list: type 2 shows none
    // although it is given three sections, and type 8 shows an empty one although it is given
    // none.
    void desktopSectionSelector_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<bool>("withSections");
        QTest::addColumn<int>("selector"); // -1: none shown; else the entries
        QTest::newRow("full mock") << 5 << true << 3;
        QTest::newRow("advance mock, no sections") << 8 << false << 0;
        QTest::newRow("concept test") << 6 << false << -1;
        QTest::newRow("sectional test") << 2 << true << -1;
    }
    void desktopSectionSelector()
    {
        QFETCH(int, typeCode);
        QFETCH(bool, withSections);
        QFETCH(int, selector);
        // Set ahead of the load and the page, which depend on the type.
        Constant::testTypeCode = typeCode;
        loadFive();
        ExamQuestionAnswerDesktop page(review(), &m_navigator, withSections ? threeSections() : QList<Sections>{});
        auto* combo = page.findChild<ReviewSectionSelector*>();
        // A missing selector is turned into -1, so that it stays distinct from a selector with 0
        // entries.
        QCOMPARE(combo ? combo->count() : -1, selector);
        if (combo) {
            // No section is chosen in advance; with index -1 the combo box shows its placeholder
            // "Select".
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(combo->placeholderText(), QStringLiteral("Select"));
        }
    }

    void sectionChoiceReloadsFromTheFirstQuestion()
    {
        loadFive();
        ExamQuestionAnswerDesktop page(review(), &m_navigator, threeSections());
        page.resize(1280, 720);
        page.show();
        // Moves away from the first question, otherwise the index 0 checked at the end would prove
        // nothing.
        review().showQuestion(3);
        m_service->clearRequests();
        auto* combo = page.findChild<ReviewSectionSelector*>();
        combo->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the
        // user. The test emits it by hand to stand for that choice.
        Q_EMIT combo->activated(1);
        QVERIFY(page.findChild<BusyIndicator*>()->isVisible());
        QTRY_VERIFY(!review().isLoading());
        // Entry 1 of threeSections() has the id 11 + 1 = 12.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_question_answer_new"), "section_id"),
                 QStringLiteral("12"));
        QCOMPARE(review().currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("Data Interpretation"));
    }

    void mobileReviewWithDrawerAndSheet()
    {
        // Set before anything is loaded or built, so that the whole test runs as the mobile form.
        Constant::platformName = QStringLiteral("Android");
        loadFive();
        ExamQuestionsAnswerMobile page(review(), &m_navigator, threeSections());
        page.resize(400, 820);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(named<QLabel>(&page, "reviewTitle")->text(), QStringLiteral("CAT Full Mock 1 - Solution"));
        QCOMPARE(named<QLabel>(&page, "stripTitle")->text(), QStringLiteral("CAT Full Mock 1 - Solution"));
        QCOMPARE(named<QLabel>(&page, "questionNumber")->text(), QStringLiteral("Question No. 1"));
        // The first question has a passage, for which the desktop page shows this heading; the
        // mobile page does not have it.
        QVERIFY(!named(&page, "passageHeading"));
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_mobile_question")).size() > 0);

        // Previous at the first question stays; next moves on.
        click(named<PillButton>(&page, "previousButton"));
        // The first question is a hard stop: "previous" neither wraps round to the last one nor
        // fails.
        QCOMPARE(review().currentIndex(), 0);
        click(named<PillButton>(&page, "nextButton"));
        QCOMPARE(named<QLabel>(&page, "questionNumber")->text(), QStringLiteral("Question No. 2"));
        // With "right" 0 and no video, "View Answer" and "Text Solution" share the row.
        auto* reveal = named<PillButton>(&page, "revealButton");
        auto* text = named<PillButton>(&page, "textSolutionButton");
        QVERIFY(reveal && text && !named(&page, "videoSolutionButton"));
        // Two pixels are allowed for rounding when the row's width is split in two.
        QVERIFY(qAbs(reveal->width() - text->width()) <= 2);

        // The drawer: summary, selector and grid; a cell closes it.
        click(named<PillButton>(&page, "drawerButton"));
        QVERIFY(page.drawer() && page.drawer()->isVisible());
        QVERIFY(page.drawer()->findChild<ReviewSectionSelector*>());
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_mobile_drawer")).size() > 0);
        auto* grid = page.drawer()->findChild<ReviewNumberGrid*>();
        QCOMPARE(grid->cellCount(), 5);
        // Button 4 is the fifth cell, counted from 0, so the review must end up at index 4.
        click(qobject_cast<QAbstractButton*>(grid->findChildren<QAbstractButton*>().at(4)));
        // Choosing a cell has to close the drawer by itself; no other click is made.
        QTRY_VERIFY(!page.drawer());
        QCOMPARE(review().currentIndex(), 4);

        // Text solution in a sheet from the bottom; video as a pushed page.
        click(named<PillButton>(&page, "textSolutionButton"));
        QVERIFY(page.explanationSheet() && page.explanationSheet()->isVisible());
        QVERIFY(TestSupport::saveScreenshot(&page, QStringLiteral("review_mobile_text_solution")).size() > 0);
        click(named<RoundBackButton>(page.explanationSheet(), "explanationBack"));
        QTRY_VERIFY(!page.explanationSheet());
        // The cell took the review to the fifth question, an odd one, which has a video. Mobile
        // pushes a page for it where the desktop opens a dialog.
        click(named<PillButton>(&page, "videoSolutionButton"));
        QCOMPARE(m_navigator.pages.size(), size_t(1));
        QCOMPARE(m_navigator.pages[0].name, QStringLiteral("LectureSyllabusTopicVideo"));
        QCOMPARE(m_navigator.pages[0].arguments.value("topic").toString(), QStringLiteral("Video"));
    }

    // From the keyboard the focus stays on the control used or goes into
    // what it opened, never onto the back arrow that leaves the review: the
    // answer toggle keeps it through the question's rebuild; the explanation
    // and the mobile drawer take it into their panel and give it back to
    // their opener as they close (Esc, or a question chosen in the drawer).
    void keysKeepTheFocusInTheReview_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("control");
        // Two controls on each form make four rows; the palette row below is for mobile only,
        // since only that form has a drawer.
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s: View Answer, Hide Answer", form) << desktop << "revealButton";
            QTest::addRow("%s: Text Solution, Esc", form) << desktop << "textSolutionButton";
        }
        QTest::addRow("mobile: palette, a question") << false << "drawerButton";
    }
    void keysKeepTheFocusInTheReview()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, control);
        // The ring is installed by the test itself, as the checks on ringed() depend on it.
        FocusRing::install();
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        loadFive();
        // The question at index 1 is answered wrong. On a right one the reveal button would be
        // missing and its rows could not run.
        review().showQuestion(1); // wrong: "View Answer" is offered
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<ExamQuestionAnswerDesktop>(review(), &m_navigator, threeSections());
        else
            page = std::make_unique<ExamQuestionsAnswerMobile>(review(), &m_navigator, threeSections());
        page->resize(desktop ? QSize(800, 600) : QSize(400, 820));
        page->show();
        // Keyboard focus needs an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* back = page->findChild<RoundBackButton*>();
        auto* opener = page->findChild<PillButton*>(control);
        QVERIFY(back && opener);
        QTRY_VERIFY(opener->isVisible());
        // The opener is reached by Tab and not by setFocus(), as the ring is meant for focus that
        // comes from the keyboard.
        QVERIFY(tabTo(opener));

        if (control == QLatin1String("revealButton")) {
            for (const char* text : {"Hide Answer", "View Answer"}) {
                QTest::keyClick(focused(), Qt::Key_Return);
                // Each Return rebuilds the question, so the button is looked up by name again; the
                // opener pointer must not be used after the first round.
                QTRY_COMPARE(focused(), page->findChild<PillButton*>(control));
                QCOMPARE(static_cast<PillButton*>(focused())->text(), QString::fromLatin1(text));
                QTRY_COMPARE(ringed(), focused());
            }
            // Toggling the answer must not move the review to another question.
            QCOMPARE(review().currentIndex(), 1);
            return;
        }
        QTest::keyClick(opener, Qt::Key_Return);
        ReviewOverlay* overlay = nullptr;
        // The lookup is inside the condition, so every poll searches again until the overlay
        // exists and shows.
        QTRY_VERIFY((overlay = page->findChild<ReviewOverlay*>()) && overlay->isVisible());
        QTRY_VERIFY(overlay->isAncestorOf(focused()));
        QTRY_COMPARE(ringed(), focused());
        QTest::keyClick(focused(), Qt::Key_Tab); // Tab stays in the panel
        QVERIFY(overlay->isAncestorOf(focused()));
        if (desktop)
            TestSupport::saveScreenshot(page.get(), QStringLiteral("review_keys_explanation"));
        if (control == QLatin1String("drawerButton")) {
            auto* grid = overlay->findChild<ReviewNumberGrid*>();
            QAbstractButton* cell = grid->findChildren<QAbstractButton*>().at(3);
            // Tabs on to the fourth cell. The second condition ends the loop if the focus gets out
            // of the panel, and the comparison below then fails.
            while (focused() != cell && overlay->isAncestorOf(focused()))
                QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), cell);
            QTest::keyClick(cell, Qt::Key_Return);
            QCOMPARE(review().currentIndex(), 3);
        } else {
            QTest::keyClick(focused(), Qt::Key_Escape);
        }
        // The overlay must be gone from the page, not just hidden, before the focus is checked.
        QTRY_VERIFY(!page->findChild<ReviewOverlay*>());
        // Choosing a question can rebuild controls, so the opener is found by name again and not
        // through the old pointer.
        QTRY_COMPARE(focused(), page->findChild<PillButton*>(control));
        QTRY_COMPARE(ringed(), focused());
        QVERIFY(focused() != back);
    }

    // The question's controls are made anew for each question, after the
    // page: Tab from the back arrow still reaches them where they stand, so
    // Text Solution comes before Previous and Next (and, on the desktop, the
    // bookmark and the palette beside the question), with the ring on each.
    void questionControlsComeWhereTheyStand_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void questionControlsComeWhereTheyStand()
    {
        QFETCH(bool, desktop);
        FocusRing::install();
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        loadFive();
        review().showQuestion(1);
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<ExamQuestionAnswerDesktop>(review(), &m_navigator, threeSections());
        else
            page = std::make_unique<ExamQuestionsAnswerMobile>(review(), &m_navigator, threeSections());
        page->resize(desktop ? QSize(800, 600) : QSize(400, 820));
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        // Another question and back: its controls are made while the page shows.
        review().showQuestion(2);
        // Ends on the same question as before, but with controls made after the page was shown.
        // New widgets go to the end of Qt's tab order unless the page puts them in place, and that
        // is what the walk checks.
        review().showQuestion(1);
        PillButton* solution = nullptr;
        QTRY_VERIFY((solution = page->findChild<PillButton*>(QStringLiteral("textSolutionButton"))) &&
                    solution->isVisible());
        // Controls that stand after Text Solution; meeting one of them earlier in the walk is a
        // failure.
        QStringList beside{QStringLiteral("previousButton"), QStringLiteral("nextButton")};
        if (desktop)
            beside << QStringLiteral("bookmarkButton");

        QVERIFY(tabTo(page->findChild<RoundBackButton*>()));
        QList<QWidget*> walked;
        // The cap of 40 steps ends a walk that goes in circles; the comparison after the loop then
        // reports that the button was not reached.
        for (int i = 0; i < 40 && focused() != solution; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            walked << focused();
            // On failure the message lists the widgets walked so far, which shows where the order
            // went wrong.
            QVERIFY2(!beside.contains(focused()->objectName()), qPrintable(TestSupport::describeWalk(walked)));
        }
        QCOMPARE(focused(), solution);
        QTRY_COMPARE(ringed(), solution);
    }

    // Type 6 has no selector on the desktop either. The drawer itself must still open, with the
    // summary in it.
    void mobileDrawerOfAConceptTestHasNoSelector()
    {
        Constant::testTypeCode = 6;
        loadFive();
        ExamQuestionsAnswerMobile page(review(), &m_navigator, {});
        page.resize(400, 820);
        page.show();
        page.openDrawer();
        QVERIFY(page.drawer());
        QVERIFY(!page.drawer()->findChild<ReviewSectionSelector*>());
        QVERIFY(page.drawer()->findChild<ReviewSummary*>());
    }
};

// Widgets need a full QApplication, so this test program cannot use the GUI-less main of the
// record tests.
QTEST_MAIN(ReviewScreensTest)
#include "tst_review_screens.moc"
