// Where the focus goes after a key acted, by keys alone, on every form a place
// has: the My Prep question dialog keeps Tab inside itself and gives the
// focus back to the row's arrow; Notes and Downloads open from their cards;
// a bookmark or "View Answer" keeps the focus on itself; a page or sub-screen
// left goes back to the control that opened it.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include "../exam/ExamFixture.h"
#include "AppRoutes.h"
#include "Calculate.h"
#include "DesktopScreen/DeskTopView/AllTestScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "DesktopScreen/DeskTopView/StudyMateralsDesktopPage.h"
#include "FocusKeys.h"
#include "Kit/FocusRing.h"
#include "LectureStates.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PillButton.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/TestListTabs.h"
#include "Provider/TestSeriesProveder.h"
#include "Screens/ExamQuestionsAnswerMobile.h"
#include "Screens/MobileAllTestScreen.h"
#include "Screens/MyPrepMobile.h"
#include "Screens/PauseDialog.h"
#include "Screens/QuestionDialog.h"
#include "Screens/ResourcesPage.h"
#include "Screens/SingleTestAnalyze.h"
#include "Screens/StudyMateralsPage.h"
#include "Screens/TestQuestions.h"
#include "Screens/VocabularyScoreScreen.h"
#include "Session/SignOut.h"
#include "TestSupport.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/MyPrepQuestionDialog.h"
#include "Widgets/MyPrepQuestionListView.h"
#include "Widgets/MyPrepQuestionTable.h"
#include "Widgets/PdfDocumentView.h"
#include "Widgets/ReadingListKit.h"
#include "Widgets/ReviewOverlay.h"
#include "Widgets/TestCardWidget.h"
#include "Widgets/TestListView.h"

using FocusKeys::focused;
using FocusKeys::ringed;

namespace {

// A null widget counts as outside, so a wait on within(dialog, focused()) simply tries again while
// nothing has the focus. The outer widget counts as inside itself, and it must not be null.
// isAncestorOf looks within one window only, which suits both a page and a dialog with a window of
// its own.
bool within(const QWidget* outer, const QWidget* widget)
{
    return widget && (widget == outer || outer->isAncestorOf(widget));
}

// Puts the one widget in a list so that a message about it reads like the message about a whole
// walk. The const_cast is there because the list holds plain pointers.
QString describe(const QWidget* widget)
{
    return TestSupport::describeWalk({const_cast<QWidget*>(widget)});
}

} // namespace

// The private helpers return a message, empty when all went well, instead of checking for
// themselves. A QVERIFY inside a helper would only return from that helper and the test would run
// on; here each caller hands the message to QVERIFY2, which stops the test at the caller's own
// line.
class KeyboardReturnTest : public ExamFixture
{
    Q_OBJECT

private:
    // Tab on from where the focus is until it is on target with the ring
    // around it; what went wrong otherwise.
    QString tabUntil(QWidget* target, int limit = 80)
    {
        // The target is compared before each press, so no key is sent when it has the focus
        // already. With nothing focused the Tab goes to the window. The limit bounds the loop when
        // the target is no Tab stop, and the list of widgets passed then becomes the failure
        // message.
        QList<QWidget*> walked;
        for (int i = 0; i < limit && focused() != target; ++i) {
            QTest::keyClick(focused() ? focused() : m_window, Qt::Key_Tab);
            walked << focused();
        }
        if (focused() != target)
            return QStringLiteral("never reached: ") + TestSupport::describeWalk(walked);
        // The ring is waited for instead of read at once, as it may follow the focus a little
        // later. Focus without a ring is a failure of its own, with its own message.
        if (!QTest::qWaitFor([target] { return ringed() == target; }))
            return QStringLiteral("no ring around ") + describe(target);
        return QString();
    }

    // The focus is on target with the ring around it.
    QString ringedOn(QWidget* target)
    {
        // Sends no key, unlike tabUntil: it proves that the focus came to the target by itself
        // after an action. Using tabUntil in such a place would hide a lost focus, because it
        // would walk back to the target.
        if (!QTest::qWaitFor([target] { return focused() == target; }))
            return QStringLiteral("the focus is on ") + describe(focused()) + QStringLiteral(", not on ") +
                   describe(target);
        if (!QTest::qWaitFor([target] { return ringed() == target; }))
            return QStringLiteral("no ring around ") + describe(target);
        return QString();
    }

private Q_SLOTS:
    // Runs once before all the tests. What is set up here is shared by every row, while init()
    // sets again what a row may change.
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        FocusRing::install();
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
    }
    void init()
    {
        // Qt Test calls init() before each data row, not just before each test function, so
        // preferences and these static values start the same for every row. The desktop form at
        // 1280 is only a default: a test with sizes of its own calls useForm again before it
        // builds its page.
        PreferencesStore::instance().clear();
        setUpEach();
        Constant::examName = QStringLiteral("CAT");
        Constant::examCategoryId = 1;
        Constant::dateAccessible = true;
        useForm(true, 1280);
    }
    void cleanup() { tearDownEach(); }

    // A My Prep list by keys: a row's bookmark keeps the focus and its ring
    // as it flips; the row's arrow opens the question, Tab stays in the
    // dialog, "View Answer" keeps the focus, "Text Solution" opens its panel
    // and Esc closes it back onto the button; Esc closes the dialog back onto
    // the row's arrow.
    void myPrepQuestionDialogByKeys_data()
    {
        // Key_Return is the main key and Key_Enter the one on the keypad. They are different key
        // codes, so a control that handles only one of them passes some rows and fails others. The
        // key travels as an int and is cast back to Qt::Key where it is pressed.
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop 1280x720, Return") << true << QSize(1280, 720) << int(Qt::Key_Return);
        QTest::newRow("desktop 800x600, Space") << true << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("mobile, keypad Enter") << false << QSize(400, 820) << int(Qt::Key_Enter);
    }
    void myPrepQuestionDialogByKeys()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(int, key);
        useForm(desktop, size.width());
        auto& prep = state<MyPrepsProvider>();
        auto& lectures = state<LectureProveder>();
        QVERIFY(waitFor(prep.loadMyPreps()));
        // Each form fills in these two, and everything after the branch is written once against
        // them. In both branches the page is shown and active before its list is opened, so the
        // list comes up in a live window.
        MyPrepQuestionListView* list = nullptr;
        QWidget* page = nullptr;
        if (desktop) {
            auto* desk = new MyPrepDesktopPage(prep, lectures, state<MenueProveder>());
            page = desk;
            QVERIFY(showActive(page, size));
            desk->openList(MyPrepsProvider::Skipped, QStringLiteral("Skipped questions"));
            list = desk->questionList();
        } else {
            auto* mobile = new MyPrepMobile(prep, lectures, state<MenueProveder>(), &m_navigator);
            page = mobile;
            QVERIFY(showActive(page, size));
            mobile->openList(MyPrepsProvider::Skipped, QStringLiteral("Skipped questions"));
            list = mobile->questionList();
        }
        QVERIFY(requestsSettled());
        // Finds a control by the row's "row" property and not by a kept pointer, so it can be
        // asked again after the table has changed. It gives null while the row is not there, which
        // the waiting checks below take as "not yet".
        const auto rowControl = [list](const char* name, int row) -> QWidget* {
            for (QWidget* line : list->table()->findChildren<QWidget*>(QStringLiteral("questionRow")))
                if (line->property("row").toInt() == row)
                    return line->findChild<QWidget*>(QLatin1String(name));
            return nullptr;
        };
        QTRY_VERIFY(rowControl("openQuestion", 0) && rowControl("openQuestion", 0)->isVisible());
        // Gives every walk the same start, the page itself, wherever the focus went while the list
        // was loading.
        page->setFocus(Qt::OtherFocusReason);

        // The bookmark flips and keeps the focus and the ring.
        QWidget* bookmark = rowControl("bookmark", 0);
        QString walk = tabUntil(bookmark);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // Reads the state before the key and later expects its opposite, so the check does not
        // depend on whether the first question starts out saved.
        const bool saved = bookmark->property("saved").toBool();
        QTest::keyClick(bookmark, Qt::Key(key));
        // Looks the bookmark up again instead of using the earlier pointer, so the check holds
        // whether the row is updated in place or built anew.
        QTRY_COMPARE(rowControl("bookmark", 0)->property("saved").toBool(), !saved);
        walk = ringedOn(rowControl("bookmark", 0));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QVERIFY(requestsSettled());

        // This pointer is kept to the end of the test: once the dialog has closed, the focus must
        // be on this very widget, so the row has to live as long as the dialog is open.
        QWidget* arrow = rowControl("openQuestion", 0);
        walk = tabUntil(arrow);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(arrow, Qt::Key(key));
        // Read straight after the key with no wait, so the dialog has to open while the key press
        // is being handled. Only the move of the focus into it is given time.
        MyPrepQuestionDialog* dialog = list->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QTRY_VERIFY(within(dialog, focused()));
        // Tab and Shift+Tab go round the dialog's own controls only.
        QSet<QString> reached;
        // Presses 0 to 15 are Tab and 16 to 23 are Shift+Tab, each checked at once. Sixteen steps
        // forward go past the last control and round, and the eight back try the other direction
        // too; one step into the page behind fails with the widget's description.
        for (int i = 0; i < 24; ++i) {
            QTest::keyClick(focused(), i < 16 ? Qt::Key_Tab : Qt::Key_Backtab);
            QVERIFY2(within(dialog, focused()), qPrintable(describe(focused())));
            reached << focused()->objectName();
        }
        // Staying inside would also be true of a focus that never moved. Requiring these three
        // names proves that the walk really went from control to control.
        for (const char* name : {"questionClose", "answerToggle", "textSolution"})
            QVERIFY2(reached.contains(QLatin1String(name)), qPrintable(QStringList(reached.values()).join(' ')));

        // "View Answer" and "Hide Answer" keep the focus, with the ring.
        auto* toggle = dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"));
        walk = tabUntil(toggle);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(toggle, Qt::Key(key));
        // The provider must hold the revealed answer as soon as the key returns, while the
        // button's text is waited for because the view may follow later.
        QVERIFY(prep.revealedAnswer().has_value());
        // Fetched again by name, in case showing the answer built the dialog's content anew; the
        // old pointer might then no longer be the button on the screen.
        toggle = dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"));
        QTRY_COMPARE(toggle->text(), QStringLiteral("Hide Answer"));
        walk = ringedOn(toggle);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (size.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_myprep_dialog_800"));

        // The solution's panel takes the keys; Esc gives them back to its button.
        auto* solution = dialog->findChild<QPushButton*>(QStringLiteral("textSolution"));
        walk = tabUntil(solution);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(solution, Qt::Key(key));
        // A QPointer turns null when the panel is deleted. Closing may hide or delete it, so the
        // wait below accepts either, and a plain pointer could not be read safely after a delete.
        QPointer<ReviewOverlay> panel = dialog->explanation();
        QVERIFY(panel && panel->isVisible());
        QTRY_VERIFY(within(panel, focused()));
        // Sent to the widget that has the focus inside the panel, as a real key would be. It must
        // close the panel alone: the next check wants the focus on the button in the dialog, and
        // only the second Esc further down closes the dialog.
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!panel || !panel->isVisible());
        walk = ringedOn(solution);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));

        // Esc closes the dialog: the focus is on the row's arrow again.
        QPointer<MyPrepQuestionDialog> watch = dialog;
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!watch || !watch->isVisible());
        walk = ringedOn(arrow);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // One more Tab shows that the page's own order works again and that the closed dialog no
        // longer keeps the focus to itself.
        QTest::keyClick(arrow, Qt::Key_Tab);
        QVERIFY(within(page, focused()));
    }

    // Notes and Downloads: a card is one Tab stop (its end icon is none) with
    // the ring around it, and Enter or Space open it as a tap does.
    void readingCardsOpenByKeys_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("Notes desktop 1280x720, Return")
            << "notes" << true << QSize(1280, 720) << int(Qt::Key_Return);
        QTest::newRow("Notes desktop 800x600, Space") << "notes" << true << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("Notes mobile, keypad Enter") << "notes" << false << QSize(400, 820) << int(Qt::Key_Enter);
        QTest::newRow("Downloads desktop 1280x720, Space")
            << "downloads" << true << QSize(1280, 720) << int(Qt::Key_Space);
        QTest::newRow("Downloads desktop 800x600, Return")
            << "downloads" << true << QSize(800, 600) << int(Qt::Key_Return);
        QTest::newRow("Downloads mobile, Return")
            << "downloads" << false << QSize(400, 820) << int(Qt::Key_Return);
    }
    void readingCardsOpenByKeys()
    {
        QFETCH(QString, place);
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(int, key);
        useForm(desktop, size.width());
        auto& materials = state<StudyMateralsProveder>();
        auto& resources = state<ResourcesController>();
        // Notes has a page class for each form, while Downloads uses ResourcesPage for both and
        // takes its form from useForm. The data is loaded before the page is built.
        QWidget* page = nullptr;
        if (place == QLatin1String("notes")) {
            QVERIFY(waitFor(materials.loadStudyMaterals()));
            // The cast gives both arms of the conditional one type: the two page classes are
            // unrelated as pointers, and the second converts to QWidget* once the first is one.
            page = desktop ? static_cast<QWidget*>(new StudyMateralsDesktopPage(materials, state<MenueProveder>()))
                           : new StudyMateralsPage(materials, state<HomeScreenProvider>(), &m_navigator);
        } else {
            QVERIFY(waitFor(resources.loadResources()));
            page = new ResourcesPage(resources, state<MenueProveder>(), &m_navigator);
        }
        QVERIFY(showActive(page, size));
        ReadingListKit::ReadingCard* card = nullptr;
        // The assignment stands inside the condition, so each retry searches again until a card
        // has been built and shown. The null test comes first and guards the isVisible() call.
        QTRY_VERIFY((card = page->findChild<ReadingListKit::ReadingCard*>()) && card->isVisible());
        QCOMPARE(card->findChild<QToolButton*>(QStringLiteral("endIcon"))->focusPolicy(), Qt::NoFocus);
        page->setFocus(Qt::OtherFocusReason);
        const QString walk = tabUntil(card);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (size.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_%1_card_800").arg(place));
        QTest::keyClick(card, Qt::Key(key));
        // Opening shows in a different place for each row: a download is seen by the request it
        // sends, a desktop note by the provider's open document, and a mobile note by the page
        // pushed on the navigator.
        if (place == QLatin1String("downloads")) {
            QTRY_VERIFY(!m_service->requestsTo("/record-activity").empty());
        } else if (desktop) {
            QVERIFY(materials.pdfOpen());
            // The provider outlives the page, so an open note would still be open for a later row
            // that uses it.
            materials.closeDocument();
        } else {
            QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("PDFViewPage")});
        }
        QVERIFY(requestsSettled());
    }

    // The analysis question table: Enter or Space on a bookmark flips it and
    // the focus stays on that bookmark with its ring; in a question's dialog
    // "View Answer" keeps the focus, and the dialog's next key is not the cross.
    void analysisBookmarkAndAnswerKeepTheFocus_data()
    {
        // The page is given less room than the window on desktop: 1280 by 720 leaves it 990 by 700
        // and 800 by 600 leaves 510 by 580, so 290 less in width and 20 less in height both times.
        // On mobile it fills the window.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop 1280x720, Return") << QSize(1280, 720) << QSize(990, 700) << int(Qt::Key_Return);
        QTest::newRow("desktop 800x600, Space") << QSize(800, 600) << QSize(510, 580) << int(Qt::Key_Space);
        QTest::newRow("mobile, keypad Enter") << QSize(400, 820) << QSize(400, 820) << int(Qt::Key_Enter);
    }
    void analysisBookmarkAndAnswerKeepTheFocus()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, page);
        QFETCH(int, key);
        // The form is derived from the width instead of having a column of its own: 1280 and 800
        // give desktop, 400 gives mobile.
        useForm(window.width() >= 500, window.width());
        SingleTestAnalyze* analyze = nullptr;
        QVERIFY(showSectionalAnalysis(window, page, analyze));
        auto& analysis = state<SingleTestAnalysisProveder>();
        // Finds the bookmark by the question number in its accessible name, as the table may
        // replace its cells after a save. Hidden widgets are passed over, so the answer is the one
        // the user could reach now.
        const auto bookmarkOf = [analyze](int index) -> QWidget* {
            const QString name = QStringLiteral("Bookmark question %1").arg(index);
            for (QWidget* widget : analyze->findChildren<QWidget*>())
                if (widget->accessibleName() == name && widget->isVisible())
                    return widget;
            return nullptr;
        };
        // A question not answered right: its dialog offers "View Answer".
        int index = 0;
        // Relies on the fixture's test holding at least one question that was not answered right;
        // without one the loop would run past the end of the list.
        while (analysis.questionStats().questionWiseStats->at(index).right == 1)
            ++index;
        // Two numbers for one question: index is its place in the list and addresses the data,
        // while number is what its label shows. Without a display order the label counts from one,
        // so index 0 is looked up as "Bookmark question 1".
        const int number = analysis.questionStats().questionWiseStats->at(index).displayOrder.value_or(index + 1);
        QTRY_VERIFY(bookmarkOf(number));
        // A question without a saved value counts as not saved. The flip below is checked from
        // there: 1 must become 0, and 0 must become 1.
        const int saved = analysis.questionStats().questionWiseStats->at(index).saved.value_or(0);
        analyze->setFocus(Qt::OtherFocusReason);
        QString walk = tabUntil(bookmarkOf(number));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(focused(), Qt::Key(key));
        QTRY_COMPARE(analysis.questionStats().questionWiseStats->at(index).saved.value_or(0), saved == 1 ? 0 : 1);
        QVERIFY(analysisSettled());
        // Rebuilt under the keys: the bookmark of the same question has them.
        QTRY_VERIFY(focused() && focused() == bookmarkOf(number));
        QTRY_VERIFY(ringed() && ringed() == bookmarkOf(number));
        if (window.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_analysis_bookmark_800"));

        // The question's dialog: "View Answer" keeps the focus, with its ring.
        analyze->openQuestion(index);
        QuestionDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<QuestionDialog*>()) && dialog->isVisible());
        QTRY_VERIFY(within(dialog, focused()));
        auto* toggle = dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"));
        QVERIFY(toggle);
        walk = tabUntil(toggle);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(toggle, Qt::Key(key));
        QVERIFY(analysis.revealedAnswer().has_value());
        // Waits for the button and its new text together, searching again each time, so a button
        // replaced while the answer is shown is picked up as soon as it exists.
        QTRY_VERIFY((toggle = dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"))) &&
                    toggle->text() == QStringLiteral("Hide Answer"));
        walk = ringedOn(toggle);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // The next key acts on the same button, and the dialog stays.
        QTest::keyClick(toggle, Qt::Key(key));
        // The second press hides the answer again, so the revealed answer is empty once more. Had
        // the focus slipped to the cross, a user's next key would have closed the dialog instead.
        QVERIFY(!analysis.revealedAnswer().has_value());
        QVERIFY(dialog->isVisible());
        QPointer<QuestionDialog> watch = dialog;
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!watch || !watch->isVisible());
    }

    // A page pushed over another by a control's key: when it goes (back,
    // several at once, or after being replaced), that control has the focus
    // again, with the ring around it.
    void pageGivesTheFocusBackToItsOpener_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("pop") << "pop";
        QTest::newRow("back to the page under two") << "removeUntil";
        QTest::newRow("replaced, then popped") << "replace";
    }
    void pageGivesTheFocusBackToItsOpener()
    {
        QFETCH(QString, way);
        // The stack holds plain widgets here and no page of the app, so what is tested is
        // PageNavigator's own handling of the focus.
        auto* pages = new PageNavigator;
        auto* first = new QWidget;
        auto* column = new QVBoxLayout(first);
        // Stands before the opener so that the two outcomes differ: a focus that merely falls on
        // the page's first stop would land here and fail the last check.
        auto* before = new QPushButton(QStringLiteral("Analyse"), first);
        auto* opener = new QPushButton(QStringLiteral("Review test"), first);
        column->addWidget(before);
        column->addWidget(opener);
        pages->push(first);
        QVERIFY(showActive(pages, QSize(800, 600)));
        const QString walk = tabUntil(opener);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // Makes a page with one Tab stop of its own, so that the focus has somewhere to go once
        // the page covers the first.
        const auto pageWithButton = [] {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(new QPushButton(QStringLiteral("Back"), page));
            return page;
        };
        pages->push(pageWithButton());
        // Moves the focus into the pushed page. Only then does the way back have something to
        // prove, as the opener has really lost the keys.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(within(pages->top(), focused()));
        if (way == QLatin1String("pop")) {
            pages->pop();
        } else if (way == QLatin1String("removeUntil")) {
            // Two pages now lie over the first, and removeUntil takes both off in one call,
            // stopping when the predicate sees the first page on top. The opener belongs to the
            // lower of the two, so it must be found even though the upper one was left last.
            pages->push(pageWithButton());
            pages->removeUntil([first](QWidget* top) { return top == first; });
        } else {
            // The page that the opener brought up is gone after this, and its replacement is the
            // one popped. The opener must therefore be remembered across the replacement and not
            // be lost with the replaced page.
            pages->replace(pageWithButton());
            QTest::keyClick(focused(), Qt::Key_Tab);
            pages->pop();
        }
        QCOMPARE(pages->top(), first);
        const QString back = ringedOn(opener);
        QVERIFY2(back.isEmpty(), qPrintable(back));
    }

    // The desktop Learn page: a syllabus section opened by a key, and its
    // topic list left by its back arrow, gives the focus back to the
    // section's card.
    void syllabusSectionGivesTheFocusBackToItsCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("section");
        QTest::newRow("1280x720, the second section") << QSize(1280, 720) << 1;
        QTest::newRow("800x600, the first section") << QSize(800, 600) << 0;
    }
    void syllabusSectionGivesTheFocusBackToItsCard()
    {
        QFETCH(QSize, size);
        QFETCH(int, section);
        useForm(true, size.width());
        auto& lectures = state<LectureProveder>();
        // The provider is shared by the rows, so it is put on the section list first; the page is
        // built from its state afterwards. The same name is expected again once the back arrow has
        // been used.
        lectures.changeScreen(QStringLiteral("NewLecture"));
        QVERIFY(waitFor(lectures.loadExamSectionsList(1)));
        QVERIFY(waitFor(lectures.loadUpcomingLecturesData(1)));
        auto* page = new DesktopLectureScreen(registeredLectureStates(), state<StudyMateralsProveder>(),
                                              state<ResourcesController>(), &m_navigator);
        QVERIFY(showActive(page, size));
        // Searches by accessible name on every call. The cards may be built anew when the topic
        // list closes, so the test compares names and never a card kept from before.
        const auto card = [page](const QString& name) -> QWidget* {
            for (QWidget* widget : page->findChildren<QWidget*>(QStringLiteral("SyllabusCard")))
                if (widget->accessibleName() == name && widget->isVisible())
                    return widget;
            return nullptr;
        };
        const QString name = lectures.examSections().at(section).sectionName.value_or(QString());
        QTRY_VERIFY(card(name));
        page->setFocus(Qt::OtherFocusReason);
        QString walk = tabUntil(card(name));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(focused(), Qt::Key_Return);
        DesktopSyllabusList* topics = nullptr;
        // The opened list takes the focus as a whole, not one of its controls, so the next Tab
        // starts at the top of the list.
        QTRY_VERIFY((topics = page->findChild<DesktopSyllabusList*>()) && focused() == topics);
        QVERIFY(requestsSettled());
        // A topic opened by a key shows the ring around its head.
        QWidget* topic = nullptr;
        QTRY_VERIFY((topic = topics->findChild<QWidget*>(QStringLiteral("topicCard"))) && topic->isVisible());
        walk = tabUntil(topic);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(topic, Qt::Key_Return);
        QVERIFY(requestsSettled());
        // The opened card is reached through the focus and not through the topic pointer, as
        // opening may replace the card. The expandedPart child is the sign that it is open.
        QTRY_VERIFY(focused() && focused()->objectName() == QLatin1String("topicCard") &&
                    focused()->findChild<QWidget*>(QStringLiteral("expandedPart")));
        QTRY_COMPARE(ringed(), focused());
        if (size.width() == 1280)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_expanded_topic"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(requestsSettled());
        QWidget* back = nullptr;
        // Takes the first visible widget that Tab can reach, in the order findChildren gives. The
        // policy is tested as a bit, so StrongFocus, which includes TabFocus, matches as well.
        // That it is the back arrow is confirmed below, when its key brings the section list back.
        for (QWidget* widget : topics->findChildren<QWidget*>())
            if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible() && !back)
                back = widget;
        QVERIFY(back);
        walk = tabUntil(back);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(lectures.lectureScreen(), QStringLiteral("NewLecture"));
        // The card is looked up inside the wait, and its null test keeps a missing card from
        // matching a missing focus.
        QTRY_VERIFY(card(name) && focused() == card(name));
        QTRY_COMPARE(ringed(), card(name));
    }

    // A view left by its back arrow, by the keys: the control that opened it
    // has the focus again, with the ring. Learn's Notes and Downloads tiles
    // (the desktop shell's pages), a note's card (and the note's back arrow
    // shows the ring as it opens), a finished test's "Analyse" (the list is
    // a new page of the shell, among other cards' "Analyse"), My Prep's list
    // cards on both forms.
    void backArrowGivesTheFocusToTheOpener_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Learn > Notes 1280x720") << "Notes" << true << QSize(1280, 720);
        QTest::newRow("Learn > Notes 800x600") << "Notes" << true << QSize(800, 600);
        QTest::newRow("Learn > Downloads 1280x720") << "Downloads" << true << QSize(1280, 720);
        QTest::newRow("Learn > Downloads 800x600") << "Downloads" << true << QSize(800, 600);
        QTest::newRow("Notes > a note 1280x720") << "note" << true << QSize(1280, 720);
        QTest::newRow("Notes > a note 800x600") << "note" << true << QSize(800, 600);
        QTest::newRow("Test > Analyse 1280x720") << "Analyse" << true << QSize(1280, 720);
        QTest::newRow("Test > Analyse 800x600") << "Analyse" << true << QSize(800, 600);
        QTest::newRow("My Prep > Skipped 1280x720") << "Skipped questions" << true << QSize(1280, 720);
        QTest::newRow("My Prep > Bookmarked 800x600") << "Bookmarked questions" << true << QSize(800, 600);
        QTest::newRow("My Prep > Bookmarked mobile") << "Bookmarked questions" << false << QSize(400, 820);
        QTest::newRow("My Prep > Skipped mobile") << "Skipped questions" << false << QSize(400, 820);
    }
    void backArrowGivesTheFocusToTheOpener()
    {
        QFETCH(QString, place);
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        useForm(desktop, size.width());
        auto& materials = state<StudyMateralsProveder>();
        auto& menu = state<MenueProveder>();
        // Runs on every way out, including the early return of a failed QVERIFY, so later tests
        // find the fixture's navigator registered again. Locals are destroyed in reverse order, so
        // this happens after the navigator declared below is gone.
        const auto restore = qScopeGuard([this] { StateRegistry::instance().setNavigator(&m_navigator); });
        auto* pages = new PageNavigator;
        AppNavigator navigator(pages);
        // The opener in the page shown now, found anew each time.
        std::function<QWidget*()> opener;
        std::function<QWidget*()> backArrow;
        // Searches the top page only, so a page lying underneath cannot answer. An empty text
        // accepts the first visible widget of that name, which is used for back arrows; otherwise
        // the text must equal the accessible name or the cardTitle property.
        const auto named = [pages](const char* name, const QString& text) -> QWidget* {
            for (QWidget* widget : pages->top()->findChildren<QWidget*>(QLatin1String(name)))
                if (widget->isVisible() && (text.isEmpty() || widget->accessibleName() == text ||
                                            widget->property("cardTitle").toString() == text))
                    return widget;
            return nullptr;
        };
        if (place == QLatin1String("Notes") || place == QLatin1String("Downloads")) {
            auto& lectures = state<LectureProveder>();
            lectures.changeScreen(QStringLiteral("NewLecture"));
            QVERIFY(waitFor(lectures.loadExamSectionsList(1)));
            // The menu's screen is chosen before the shell is pushed, so the shell comes up on
            // Learn with the tile to be opened.
            menu.updateScreen(QStringLiteral("NewLecture"));
            navigator.push(Routes::LayoutScreen);
            opener = [named, place] { return named("ActionButton", place); };
            backArrow = [named] { return named("back", QString()); };
        } else if (place == QLatin1String("note")) {
            QVERIFY(waitFor(materials.loadStudyMaterals()));
            // The test opens the second note, so the fixture must supply at least two.
            QVERIFY(materials.materials().size() > 1);
            materials.closeDocument(); // a row before may have left its note open
            pages->push(new StudyMateralsDesktopPage(materials, menu));
            // The second card: on the first line beside the first at 1280,
            // on a line of its own at 800.
            const QString title = materials.materials().at(1).name.value_or(QString());
            opener = [pages, title]() -> QWidget* {
                for (auto* card : pages->top()->findChildren<ReadingListKit::ReadingCard*>())
                    if (card->isVisible() && card->accessibleName() == title)
                        return card;
                return nullptr;
            };
            // Looks for the arrow inside the document view only, as the bare name "back" is used
            // by other views too. Each step passes null on, so it can be asked before the note is
            // open.
            backArrow = [pages]() -> QWidget* {
                auto* view = pages->top()->findChild<PdfDocumentView*>();
                auto* back = view ? view->findChild<QWidget*>(QStringLiteral("back")) : nullptr;
                return back && back->isVisible() ? back : nullptr;
            };
        } else if (place == QLatin1String("Analyse")) {
            // Three finished tests, each with its "Analyse": the second opens.
            Constant::testTypeCode = 5;
            json list = json::array();
            for (int id : {1500, 1501, 1502})
                list.push_back({{"id", id},
                                {"mock_title", "Full Mock " + std::to_string(id)},
                                {"total_questions", 3},
                                {"mock_duration", "60"},
                                {"is_accessible", 1},
                                {"is_end", 1}});
            // The reply has to be in place before TestListTabs::run asks for the list, as the
            // cards are made from it.
            m_service->reply("/section-tests", 200,
                             json{{"mocks", list}, {"subsections", json::array()}, {"course_access", 1}}.dump());
            TestListTabs::run(QStringLiteral("Full Mock"), state<AllTestListProveder>(),
                              state<TestSeriesProveder>());
            QVERIFY(requestsSettled());
            menu.setTestType(QStringLiteral("all_test_screen"));
            menu.updateScreen(QStringLiteral("Test"));
            navigator.push(Routes::LayoutScreen);
            // Goes by the test's id, because all three cards carry a button with the same name.
            // Coming back to the wrong card would otherwise look right.
            opener = [pages]() -> QWidget* {
                for (auto* view : pages->top()->findChildren<TestListView*>())
                    for (TestCardWidget* card : view->cards())
                        if (card->card().id() == 1501 && card->isVisible())
                            if (auto* tap = card->findChild<TapButtonWidget*>(QStringLiteral("Analyse")))
                                return tap->button();
                return nullptr;
            };
            backArrow = [pages]() -> QWidget* {
                auto* analysis = pages->top()->findChild<SingleTestAnalyze*>();
                auto* header =
                    analysis ? analysis->findChild<QWidget*>(QStringLiteral("analysisHeader")) : nullptr;
                auto* back = header ? header->findChild<QWidget*>(QStringLiteral("backButton")) : nullptr;
                return back && back->isVisible() ? back : nullptr;
            };
        } else {
            auto& prep = state<MyPrepsProvider>();
            QVERIFY(waitFor(prep.loadMyPreps()));
            if (desktop)
                pages->push(new MyPrepDesktopPage(prep, state<LectureProveder>(), menu));
            else
                pages->push(new MyPrepMobile(prep, state<LectureProveder>(), menu, &navigator));
            opener = [named, place] { return named("listCard", place); };
            // The two forms name their back arrow differently, while the list cards share one
            // name.
            backArrow = [named, desktop] { return named(desktop ? "listBack" : "myPrepBack", QString()); };
        }
        QVERIFY(showActive(pages, size));
        QTRY_VERIFY(opener());
        pages->top()->setFocus(Qt::OtherFocusReason);
        QString walk = tabUntil(opener());
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // The name is noted now because the button may be gone when the view is left. Comparing it
        // afterwards ties the control found then to the one that was pressed.
        const QString openerName = opener()->accessibleName();
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(requestsSettled());
        QTRY_VERIFY(backArrow());
        // A note differs from the other places: its arrow must have the focus without a Tab, so
        // ringedOn is used. Elsewhere the arrow only has to be reachable by Tab.
        if (place == QLatin1String("note")) {
            // The note opened by a key: its back arrow has the keys, ringed.
            walk = ringedOn(backArrow());
            QVERIFY2(walk.isEmpty(), qPrintable(walk));
        } else {
            walk = tabUntil(backArrow());
            QVERIFY2(walk.isEmpty(), qPrintable(walk));
        }
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(requestsSettled());
        // The opener is looked up afresh on each retry, since the list may be a new page with new
        // widgets. Testing it for null first keeps a missing opener from equalling an absent
        // focus.
        QTRY_VERIFY(opener() && focused() == opener());
        QCOMPARE(opener()->accessibleName(), openerName);
        walk = ringedOn(opener());
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (size.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_back_to_opener_800"));
    }

    // A test started from its card by the keys and paused: once the list
    // is loaded again, the focus is on that test's card (Resume now) with the
    // ring: on the new desktop shell the pause opens, or on the mobile list
    // the closed pages go back to. Tab goes on from there to the next card,
    // not round to the menu's exam selector.
    void pausedTestGivesTheKeysBackToItsCard_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        // Signed out once Start was pressed: the next student's list has no
        // card to give the keys back to.
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("desktop 1280x720") << true << QSize(1280, 720) << false;
        QTest::newRow("desktop 800x600") << true << QSize(800, 600) << false;
        QTest::newRow("mobile") << false << QSize(400, 820) << false;
        QTest::newRow("desktop 1280x720, signed out after Start") << true << QSize(1280, 720) << true;
    }
    void pausedTestGivesTheKeysBackToItsCard()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(bool, signsOut);
        useForm(desktop, size.width());
        Constant::testTypeCode = 5;
        // Builds the list's reply for tests 75 to 78. With started false each has is_end 2; with
        // started true test 77 has 0 and the others keep 2. Further down the first form is
        // expected to show "Start" on 77 and the second "Resume".
        const auto mocks = [](bool started) {
            json list = json::array();
            for (int id = 75; id <= 78; ++id)
                list.push_back({{"id", id},
                                {"mock_title", "Full Mock " + std::to_string(id)},
                                {"total_questions", 3},
                                {"mock_duration", "60"},
                                {"is_accessible", 1},
                                {"is_end", started && id == 77 ? json(0) : json(2)}});
            return json{{"mocks", list}, {"subsections", json::array()}, {"course_access", 1}}.dump();
        };
        m_service->reply("/section-tests", 200, mocks(false));
        m_service->reply("/access_test", 200, R"({"success":false,"type":"0"})");
        m_service->reply("/start-test-new", 200, sectionedTest({2, 2}, {600, 600}).dump());
        m_service->reply("/pause-test", 200, R"({"success":true,"message":"Paused"})");
        auto& lists = state<AllTestListProveder>();
        auto& menu = state<MenueProveder>();
        TestListTabs::run(QStringLiteral("Full Mock"), lists, state<TestSeriesProveder>());
        QVERIFY(requestsSettled());

        // The app's own pages over a stack of its own, for this case only.
        const auto restore = qScopeGuard([this] { StateRegistry::instance().setNavigator(&m_navigator); });
        auto* pages = new PageNavigator;
        AppNavigator navigator(pages);
        if (desktop) {
            menu.setTestType(QStringLiteral("all_test_screen"));
            menu.updateScreen(QStringLiteral("Test"));
            navigator.push(Routes::LayoutScreen);
        } else {
            pages->push(new MobileAllTestScreen(lists, state<TestSeriesProveder>(), &navigator));
        }
        // Kept to tell afterwards which page is on top: on mobile the pause must lead back to this
        // very page, on desktop to another one.
        QWidget* first = pages->top();
        QVERIFY(first);
        QVERIFY(showActive(pages, size));
        // Asks the top page each time, so the same call finds the card in the old list before the
        // test and in the new one after the pause.
        const auto cardOf = [pages](int test) -> TestCardWidget* {
            for (auto* list : pages->top()->findChildren<TestListView*>())
                for (TestCardWidget* card : list->cards())
                    if (card->card().id() == test && card->isVisible())
                        return card;
            return nullptr;
        };
        // Accepts a null card, so it can be wrapped round cardOf inside a wait while the list is
        // still loading.
        const auto buttonOf = [](TestCardWidget* card, const char* name) -> QWidget* {
            auto* tap = card ? card->findChild<TapButtonWidget*>(QLatin1String(name)) : nullptr;
            return tap ? tap->button() : nullptr;
        };
        QTRY_VERIFY(buttonOf(cardOf(77), "Start"));
        first->setFocus(Qt::OtherFocusReason);
        QString walk = tabUntil(buttonOf(cardOf(77), "Start"));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(focused(), Qt::Key_Return);
        // The id is remembered as soon as the key starts the test, and it is what lets a list
        // built later give the focus to the right card.
        QCOMPARE(TestCardWidget::keysStartedTest(), std::optional<int>(77));
        if (signsOut) {
            // Out by the account pages: no list on the screen to take it.
            pages->hide();
            SignOut::forgetStudent();
            QCOMPARE(TestCardWidget::keysStartedTest(), std::nullopt);
            return;
        }

        // The instructions, then the test, by the keys.
        QWidget* instructions = nullptr;
        // The top page is read anew on each retry and kept only once it differs from the list, as
        // the instructions may come after a reply.
        QTRY_VERIFY((instructions = pages->top()) != first);
        QVERIFY(requestsSettled());
        auto* ready = instructions->findChild<QPushButton*>(QStringLiteral("start"));
        QTRY_VERIFY(ready && ready->isVisible());
        walk = tabUntil(ready);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(ready, Qt::Key_Return);
        QTRY_VERIFY(pages->top() != instructions);
        QVERIFY(requestsSettled());
        QWidget* exam = pages->top();
        // The desktop exam's pause control is found by name, while the mobile page hands its own
        // out. The static_cast is valid only because the mobile form shows a QuestionsPage here;
        // another page class would need this changed.
        QWidget* pauseIcon = desktop
                                 ? static_cast<QWidget*>(exam->findChild<QToolButton*>(QStringLiteral("pause")))
                                 : static_cast<QWidget*>(static_cast<QuestionsPage*>(exam)->pauseButton());
        QTRY_VERIFY(pauseIcon && pauseIcon->isVisible());
        walk = tabUntil(pauseIcon);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(pauseIcon, Qt::Key_Return);
        PauseDialog* dialog = nullptr;
        // The dialog is a modal window of its own, not a child found in the page, so it is taken
        // from the application. It must be the active window before Tab is sent, since the focus
        // widget belongs to the active window.
        QTRY_VERIFY((dialog = qobject_cast<PauseDialog*>(QApplication::activeModalWidget())));
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::activeWindow() == dialog && within(dialog, focused()));
        walk = tabUntil(dialog->pauseButton());
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        // The list comes again with the test started.
        m_service->reply("/section-tests", 200, mocks(true));
        QPointer<PauseDialog> watch = dialog;
        QTest::keyClick(dialog->pauseButton(), Qt::Key_Return);
        QTRY_VERIFY(!watch || !watch->isVisible());
        QVERIFY(requestsSettled());
        // The cast checks the kind of page and the comparison its identity: desktop must show a
        // shell, and not the one the test was started from.
        if (desktop)
            QVERIFY(qobject_cast<LayoutScreen*>(pages->top()) && pages->top() != first);
        else
            QCOMPARE(pages->top(), first);
        QTRY_VERIFY(buttonOf(cardOf(77), "Resume"));
        walk = ringedOn(buttonOf(cardOf(77), "Resume"));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (size.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_paused_test_card_800"));
        // Exactly one Tab, and no walk: from the card of 77 the next stop has to be "Start" on 78.
        // A walk would also succeed after going round by the menu.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), buttonOf(cardOf(78), "Start"));
        if (desktop) {
            auto* shell = static_cast<LayoutScreen*>(pages->top());
            QVERIFY(!within(shell->menu()->examSelector(), focused()));
        }
    }

    // The calculator's memory keys and the sign have no typed key: Tab stops
    // at them with the ring, Enter or Space press them, the focus stays, and
    // typing still goes to the calculator.
    void calculatorKeysWithoutATypedKey_data()
    {
        // The label does two jobs: it finds the key on the calculator, and it is the text the key
        // is expected to add to the expression.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("key");
        QTest::newRow("MC, Return") << "MC" << int(Qt::Key_Return);
        QTest::newRow("MS, Space") << "MS" << int(Qt::Key_Space);
        QTest::newRow("M+, keypad Enter") << "M+" << int(Qt::Key_Enter);
        QTest::newRow("M-, Return") << "M-" << int(Qt::Key_Return);
        QTest::newRow("MR, Space") << "MR" << int(Qt::Key_Space);
        QTest::newRow("sign, Return") << QStringLiteral("±") << int(Qt::Key_Return);
    }
    void calculatorKeysWithoutATypedKey()
    {
        QFETCH(QString, label);
        QFETCH(int, key);
        auto* calculator = new Calculator;
        QVERIFY(showActive(calculator, QSize(360, 600)));
        // The calculator itself takes the focus when shown, so digits can be typed before any Tab.
        QTRY_COMPARE(focused(), calculator);
        QTest::keyClicks(calculator, QStringLiteral("12"));
        // A limit of 12 presses instead of the usual 80, as only the keys that cannot be typed are
        // meant to be stops.
        const QString walk = tabUntil(calculator->key(label), 12);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(focused(), Qt::Key(key));
        // The label is added to what was typed: with M+ the expression is "12M+" here, and "12M+3"
        // after the digit below.
        QCOMPARE(calculator->expression(), QStringLiteral("12") + label);
        QCOMPARE(focused(), calculator->key(label));
        // The digit is sent to the focused key and not to the calculator, so it reaches the
        // expression only if the key passes on what it does not use itself.
        QTest::keyClicks(focused(), QStringLiteral("3"));
        QCOMPARE(calculator->expression(), QStringLiteral("12") + label + QStringLiteral("3"));
        // The digits stay out of the way: no Tab stop at them.
        QCOMPARE(calculator->key(QStringLiteral("7"))->focusPolicy(), Qt::NoFocus);
    }

    // The mobile review's avatar is a Tab stop with the ring; Enter opens
    // the account page as a tap does.
    void mobileReviewAvatarByKeys()
    {
        useForm(false, 400);
        auto& review = state<ExamQuestionAnswerProveder>();
        // The review is loaded before the page is made, so the page is built from data that is
        // already there.
        QVERIFY(waitFor(review.loadData(1501, 0)));
        auto* page = new ExamQuestionsAnswerMobile(review, &m_navigator, {});
        QVERIFY(showActive(page, QSize(400, 820)));
        QWidget* avatar = page->findChild<QWidget*>(QStringLiteral("avatar"));
        QTRY_VERIFY(avatar && avatar->isVisible());
        page->setFocus(Qt::OtherFocusReason);
        const QString walk = tabUntil(avatar);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_mobile_review_avatar"));
        QTest::keyClick(avatar, Qt::Key_Return);
        // Compares the whole list of names, so a second page opened by the same key would fail as
        // well.
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("MyAccountPage")});
    }

    // The drill's score page: Tab goes to " Home " with the ring around it,
    // however many times it comes round.
    void drillScorePageShowsTheRing_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop 1280x720") << true << QSize(1280, 720);
        QTest::newRow("desktop 800x600") << true << QSize(800, 600);
        QTest::newRow("mobile") << false << QSize(400, 820);
    }
    void drillScorePageShowsTheRing()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        useForm(desktop, size.width());
        QVariantMap record{{QStringLiteral("question"), QStringLiteral("Brief")},
                           {QStringLiteral("answer"), QStringLiteral("Laconic")},
                           {QStringLiteral("isRight"), QStringLiteral("1")}};
        auto* pages = new PageNavigator;
        // An empty page lies beneath, and the score page is pushed over it while the window is
        // shown, so it appears the way a page does in use and not as the window's first content.
        pages->push(new QWidget);
        QVERIFY(showActive(pages, size));
        auto* page = new VocabularyScoreScreen(state<MenueProveder>(), &m_navigator, 1, 1,
                                               QStringLiteral("Vocabulary"), {record});
        pages->push(page);
        auto* home = page->findChild<QPushButton*>(QStringLiteral("homeButton"));
        QTRY_VERIFY(home->isVisible());
        // Each round is a single Tab that must end on the button again, so the button has to be
        // the only stop. The second and third round check that the ring is still there when the
        // focus comes back to where it was.
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(focused() ? focused() : m_window, Qt::Key_Tab);
            const QString on = ringedOn(home);
            QVERIFY2(on.isEmpty(), qPrintable(on));
        }
    }

    // Tab follows the screen: in a My Prep list the back arrow comes before
    // the filters, the rows and the pager; on the Sectional Analysis page the
    // chart's toggle comes before the rows and the rows before the page
    // numbers, also after a part of the page was made again.
    void tabOrderFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("My Prep list desktop 1280x720") << "myprep" << true << QSize(1280, 720);
        QTest::newRow("My Prep list desktop 800x600") << "myprep" << true << QSize(800, 600);
        QTest::newRow("My Prep list mobile") << "myprep" << false << QSize(400, 820);
        QTest::newRow("Sectional Analysis 800x600") << "analysis" << true << QSize(800, 600);
        QTest::newRow("Sectional Analysis 1280x720") << "analysis" << true << QSize(1280, 720);
        QTest::newRow("Sectional Analysis mobile") << "analysis" << false << QSize(400, 820);
    }
    void tabOrderFollowsTheScreen()
    {
        QFETCH(QString, place);
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        useForm(desktop, size.width());
        QWidget* page = nullptr;
        // Object names in the order the screen shows them. Other stops may lie between them, and a
        // name that occurs in many rows counts by its first place.
        QStringList expected;
        SingleTestAnalyze* analyze = nullptr;
        if (place == QLatin1String("myprep")) {
            auto& prep = state<MyPrepsProvider>();
            QVERIFY(waitFor(prep.loadMyPreps()));
            QVERIFY(waitFor(prep.loadExamSectionsList()));
            if (desktop) {
                auto* desk = new MyPrepDesktopPage(prep, state<LectureProveder>(), state<MenueProveder>());
                page = desk;
                QVERIFY(showActive(page, size));
                desk->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
                expected = QStringList{"listBack", "sectionFilter", "bookmark", "openQuestion", "pagerButton"};
            } else {
                auto* mobile =
                    new MyPrepMobile(prep, state<LectureProveder>(), state<MenueProveder>(), &m_navigator);
                page = mobile;
                QVERIFY(showActive(page, size));
                mobile->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
                expected = QStringList{"myPrepBack", "sectionFilter", "bookmark", "openQuestion", "pagerButton"};
            }
            QVERIFY(requestsSettled());
            QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("openQuestion")));
        } else {
            Constant::testTypeCode = 5;
            auto& analysis = state<SingleTestAnalysisProveder>();
            analysis.openTest(1501);
            QVERIFY(requestsSettled());
            analyze = new SingleTestAnalyze(analysis, state<AllTestListProveder>(), state<LectureProveder>(),
                                            state<MenueProveder>(), &m_navigator, 1);
            page = analyze;
            QVERIFY(showActive(page, size));
            analyze->chooseSectional();
            QVERIFY(requestsSettled());
            QTRY_VERIFY(analyze->findChild<QWidget*>(QStringLiteral("questionCell")));
            expected = QStringList{"chosenChip", "modeSwitch", "questionCell", "pagerButton"};
        }
        // The second round is for the analysis page alone; a My Prep row leaves the loop after the
        // first.
        for (int pass = 0; pass < 2; ++pass) {
            // Lets posted events be handled before the walk, so the order is read after the page
            // has finished arranging itself.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            // Once round the window's stops, from the page.
            page->setFocus(Qt::OtherFocusReason);
            QStringList names;
            QList<QWidget*> walked;
            // The walk ends when it is back at the page or meets a widget a second time; the
            // latter stops a round that never passes the page. The 200 is only a bound for a walk
            // that does neither.
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(focused(), Qt::Key_Tab);
                if (focused() == page || walked.contains(focused()))
                    break;
                walked << focused();
                // A stop without an object name is listed by its class, so the failure message
                // still shows what stood there.
                names << (focused()->objectName().isEmpty()
                              ? QString::fromLatin1(focused()->metaObject()->className())
                              : focused()->objectName());
            }
            // Starting at -1 lets the first name be at position 0. A missing name also gives -1
            // from indexOf, which is never greater than last, so the same check catches it. With
            // the names "myPrepBack sectionFilter bookmark openQuestion bookmark" the places are
            // 0, 1, 2 and 3, each above the one before.
            qsizetype last = -1;
            for (const QString& name : expected) {
                const qsizetype at = names.indexOf(name);
                QVERIFY2(
                    at > last,
                    qPrintable(
                        QStringLiteral("%1 at %2 in %3").arg(name).arg(at).arg(names.join(QLatin1Char(' ')))));
                last = at;
            }
            if (!analyze)
                break;
            // The chart made again in its place: its toggle stays where it stands.
            analyze->toggleMode();
            QVERIFY(requestsSettled());
        }
    }
};

QTEST_MAIN(KeyboardReturnTest)
#include "tst_keyboard_return.moc"
