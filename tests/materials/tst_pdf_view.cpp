// The document view over a real PDF from the stand-in service's media:
// download, search with its counter, stepping, clearing, the search dialog,
// and clear messages for a missing or broken document.
#include <algorithm>
#include <tuple>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

#include "Constant.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/StudyMateralsDesktopPage.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/ResourcesController.h"
#include "Provider/StudyMateralsProveder.h"
#include "Routes/AreaRoutes.h"
#include "Screens/PDFViewPage.h"
#include "Screens/ResourcesPage.h"
#include "Screens/StudyMateralsPage.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/PdfDocumentView.h"
#include "Widgets/ReadingListKit.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "vantrel_plugins.h"

// Shows PdfDocumentView and the pages listing notes and downloads as real widgets, fed with
// documents and lists by m_service. init builds a fresh window and view for each test and data
// row, while the state objects fetched in initTestCase are shared by the whole run. A list test
// sets the sign-in values in Constant, scripts a reply if it needs one, shows a page, starts a
// load, and then finds cards by type and controls by object name. Scripted list replies are
// cleared at the end of a test so that later ones get the service's own lists.
class PdfViewTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        m_materials = &state<StudyMateralsProveder>();
        m_resources = &state<ResourcesController>();
        m_menu = &state<MenueProveder>();
        m_home = &state<HomeScreenProvider>();
        // The file is sent with the PDF content type but holds plain text, so the download
        // succeeds and only reading it as a document can fail. failuresSayWhat opens it.
        m_service->setMediaFile("broken.pdf", "this is not a document", "application/pdf");
        // Documents are opened by addresses built on this base, so it has to point at the service
        // before a test runs.
        Constant::mediaBaseUrl = QString::fromStdString(m_service->mediaUrl());
        // The plug-in provides the view as the host would register it.
        static int registrar = 0;
        // Only the address of the static int is used, as a handle that is not null. Static storage
        // keeps that address valid after this method has returned.
        PdfRenderPluginRegisterWithRegistrar(reinterpret_cast<VantrelPluginRegistrarRef>(&registrar));
    }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 700);
        // The window is the parent and owns the view, which is why m_view is a plain pointer.
        m_view = new PdfDocumentView(PdfDocumentView::Toolbar::Floating, m_window.get());
        m_view->resize(m_window->size());
        m_window->show();
    }
    // Destroying the window also destroys the view and a search dialog left open under it. m_view
    // must not be used again until the next init has replaced it.
    void cleanup() { m_window.reset(); }

    void searchCountsStepsAndClears()
    {
        // The spy is set up before open() so that the signal cannot be missed, however soon it
        // comes.
        QSignalSpy settled(m_view, &PdfDocumentView::documentSettled);
        m_view->open(Constant::mediaBaseUrl + QStringLiteral("/materials/quant-arithmetic.pdf"),
                     QStringLiteral("Arithmetic"));
        // open() only starts the download and returns; the document is there once documentSettled
        // has been emitted.
        QVERIFY(m_view->isLoading());
        QVERIFY(settled.wait(10000));
        QCOMPARE(m_view->failure(), QString());
        QCOMPARE(m_view->caption(), QStringLiteral("Arithmetic"));
        // isHidden() reads the button's own state, so the check does not depend on whether the
        // widgets around it are on screen.
        auto* clear = m_view->findChild<QToolButton*>(QStringLiteral("clear"));
        QVERIFY(clear && clear->isHidden());

        // "Percentages" and "percent" on each of the three pages.
        m_view->search(QStringLiteral("percent"));
        // Two matches on each of three pages make 6. "Percentages" counts for "percent", so the
        // search ignores case and finds parts of words. The counter takes the place of the title
        // while there are matches.
        QTRY_COMPARE(m_view->caption(), QStringLiteral("1/6"));
        QVERIFY(!clear->isHidden());
        m_view->nextMatch();
        QCOMPARE(m_view->caption(), QStringLiteral("2/6"));
        // Stepping back wraps round: from 2/6 the first step gives 1/6 and the second goes past
        // the start to 6/6.
        m_view->previousMatch();
        m_view->previousMatch();
        QCOMPARE(m_view->caption(), QStringLiteral("6/6"));
        QCOMPARE(m_view->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("6/6"));
        TestSupport::saveScreenshot(m_window.get(), QStringLiteral("pdf_view_search"));

        // Clearing drops the matches and the search text together, which brings the title back and
        // hides the button again.
        clear->click();
        QCOMPARE(m_view->caption(), QStringLiteral("Arithmetic"));
        QVERIFY(clear->isHidden());
        QCOMPARE(m_view->searchText(), QString());

        // Nothing found: no counter, no controls. Searched right after a
        // search with matches, so the title comes back only once the new
        // search has replaced the old one's matches.
        m_view->search(QStringLiteral("percent"));
        // The first search must have delivered its matches before the next one starts; otherwise
        // the title could still be showing from before either search.
        QTRY_COMPARE(m_view->caption(), QStringLiteral("1/6"));
        m_view->search(QStringLiteral("zebra"));
        QTRY_COMPARE(m_view->caption(), QStringLiteral("Arithmetic"));
        QVERIFY(!m_view->hasMatches());
        QVERIFY(clear->isHidden());
        QVERIFY(m_view->findChild<QToolButton*>(QStringLiteral("next"))->isHidden());
    }

    void searchDialogKeepsItsText()
    {
        QSignalSpy settled(m_view, &PdfDocumentView::documentSettled);
        m_view->open(Constant::mediaBaseUrl + QStringLiteral("/materials/verbal-reading.pdf"), QString());
        QVERIFY(settled.wait(10000));
        // The dialog is looked up afresh at each use, because it is destroyed when closed and a
        // kept pointer would dangle. The result is null while no dialog is open.
        const auto dialog = [this] { return m_window->findChild<QDialog*>(QStringLiteral("SearchDialog")); };

        m_view->openSearchDialog();
        QTRY_VERIFY(dialog());
        dialog()->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(QStringLiteral("ratios"));
        // "No" closes the dialog without searching, though text has been entered. The document was
        // opened without a title, so a search with matches would show up as a counter in the empty
        // caption.
        dialog()->findChild<QPushButton*>(QStringLiteral("no"))->click();
        QTRY_VERIFY(!dialog());
        QCOMPARE(m_view->caption(), QString());

        m_view->openSearchDialog();
        QTRY_VERIFY(dialog());
        auto* field = dialog()->findChild<QLineEdit*>(QStringLiteral("searchField"));
        // The word typed into the cancelled dialog has not been carried over to this one.
        QCOMPARE(field->text(), QString());
        QVERIFY(!TestSupport::saveScreenshot(dialog(), QStringLiteral("pdf_search_dialog")).isEmpty());
        // Enter in the field searches, as "Yes" does.
        QTest::keyClicks(field, QStringLiteral("ratios"));
        // Return is sent to the field itself, so the search starts without a button being clicked.
        // The document has two matches for "ratios", hence 1/2.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(m_view->caption(), QStringLiteral("1/2"));
        QCOMPARE(m_view->searchText(), QStringLiteral("ratios"));
    }

    void failuresSayWhat_data()
    {
        QTest::addColumn<QString>("path");
        // The service has no such file, so this row fails at the download, while the next fails at
        // reading what was downloaded.
        QTest::newRow("missing") << "/materials/none.pdf";
        QTest::newRow("not a pdf") << "/broken.pdf";
    }
    void failuresSayWhat()
    {
        QFETCH(QString, path);
        QSignalSpy settled(m_view, &PdfDocumentView::documentSettled);
        m_view->open(Constant::mediaBaseUrl + path, QStringLiteral("Sheet"));
        // documentSettled is emitted for a failure too, so code waiting for it does not hang on a
        // document that cannot be shown.
        QVERIFY(settled.wait(10000));
        QVERIFY(!m_view->isLoading());
        QVERIFY(!m_view->failure().isEmpty());
        // The title stays in the caption; the reason for the failure is read separately, from
        // failure().
        QCOMPARE(m_view->caption(), QStringLiteral("Sheet"));
    }

    // The shell's screen keys of the Learn pages lead to registered pages.
    void learnScreensHavePages_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"Notes", "Resources", "TodayRcDataPage"})
            QTest::newRow(key) << key;
    }
    void learnScreensHavePages()
    {
        QFETCH(QString, key);
        // The routes have to be registered before the lookup, and this runs once for each key, so
        // registering them again must do no harm.
        registerLearningRoutes();
        const QString page = LayoutPageTable::pageFor(key, QString());
        // The path has two steps: the key gives a page name, and that name must be known to the
        // table. A mistyped name would pass the first check and fail the second.
        QVERIFY(!page.isEmpty());
        QVERIFY2(LayoutPageTable::isRegistered(page), qPrintable(page));
    }

    // The notes cards in the shell's page area (narrower than the window)
    // take their share of the window's width, also when the list first
    // shows after the loading spinner.
    void noteCardsFollowTheWindowWidth()
    {
        // The load sends requests with these values, so they are set here and do not depend on
        // which test ran before.
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::examId = 1;
        Constant::examCategoryId = 1;
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QHBoxLayout(&window);
        // Margins of 283 on the left and 10 on the right leave the page 987 of the window's 1280
        // pixels.
        layout->setContentsMargins(283, 20, 10, 20);
        auto* page = new StudyMateralsDesktopPage(*m_materials, *m_menu);
        layout->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QFuture<void> load = state<StudyMateralsProveder>().loadStudyMaterals();
        // The macro runs the event loop while it waits, which is what lets the reply arrive and
        // the cards be built.
        QTRY_VERIFY(load.isFinished());
        QTRY_COMPARE(page->findChildren<ReadingListKit::ReadingCard*>().size(), 4);
        const auto cards = page->findChildren<ReadingListKit::ReadingCard*>();
        // 1280 * 0.22 is 281.6, cut to 281. Taken from the 987-wide page the share would be only
        // 217, so the check tells the two widths apart.
        for (ReadingListKit::ReadingCard* card : cards)
            QCOMPARE(card->width(), 281); // 22% of a 1280-wide window
        // Three to a line; the fourth alone on the next line, at its start.
        const QPoint first = cards.first()->mapTo(&window, QPoint(0, 0));
        const QPoint last = cards.last()->mapTo(&window, QPoint(0, 0));
        QCOMPARE(last.x(), first.x());
        QVERIFY(last.y() > first.y());
        QVERIFY(!TestSupport::saveScreenshot(&window, QStringLiteral("notes_desktop_cards")).isEmpty());
    }

    // Notes filtered as the student types lay their cards out afresh: the
    // matches flow from the start of the line, in the columns of the whole
    // list, with no empty column between them.
    void filteredNotesStartTheirLine_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        // Three window sizes with two filters each give six rows. Of the four notes the service
        // lists, "ECO" matches one and "ar" two.
        for (const QSize size : {QSize(1280, 720), QSize(1000, 700), QSize(800, 600)}) {
            const QByteArray name = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::addRow("%s, one match", name.constData()) << size << "ECO" << 1;
            QTest::addRow("%s, two matches", name.constData()) << size << "ar" << 2;
        }
    }
    void filteredNotesStartTheirLine()
    {
        QFETCH(QSize, window);
        QFETCH(QString, typed);
        QFETCH(int, count);
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::examId = 1;
        Constant::examCategoryId = 1;
        QWidget shell;
        shell.resize(window);
        auto* layout = new QHBoxLayout(&shell);
        layout->setContentsMargins(283, 20, 10, 20);
        auto* page = new StudyMateralsDesktopPage(*m_materials, *m_menu);
        layout->addWidget(page);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QFuture<void> load = state<StudyMateralsProveder>().loadStudyMaterals();
        QTRY_VERIFY(load.isFinished());
        // Gives the visible cards' rectangles in window coordinates, sorted by line and then from
        // left to right. Hidden cards are left out and the order of the child widgets does not
        // matter, so the result is what a reader sees.
        const auto shown = [&shell] {
            QList<QRect> cards;
            for (auto* card : shell.findChildren<ReadingListKit::ReadingCard*>())
                if (card->isVisibleTo(&shell))
                    cards << QRect(card->mapTo(&shell, QPoint(0, 0)), card->size());
            std::sort(cards.begin(), cards.end(), [](const QRect& a, const QRect& b) {
                return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
            });
            return cards;
        };
        QTRY_COMPARE(shown().size(), 4);
        // The columns of the whole list: the x of each card on its first line.
        QList<int> columns;
        // The list is sorted, so its first card lies on the top line, and the cards sharing its y
        // give one x for each column.
        for (const QRect& card : shown())
            if (card.y() == shown().first().y())
                columns << card.x();
        page->findChild<QToolButton*>(QStringLiteral("filterToggle"))->click();
        // Keys go in one at a time with events handled in between, so the list is laid out for
        // each partial filter, as with real typing. The field is looked up again for each key, so
        // no pointer is held across a new layout.
        for (const QChar key : typed) {
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("filter")), QString(key));
            QApplication::processEvents();
        }
        QTRY_COMPARE(shown().size(), count);
        const QList<QRect> matches = shown();
        // Match i belongs in column i modulo the column count. With three columns two matches take
        // columns 0 and 1; with a single column both stand at its x, one under the other.
        for (int i = 0; i < matches.size(); ++i)
            QCOMPARE(matches.at(i).x(), columns.value(i % columns.size()));
        // The row's name becomes part of the file name: "1280x720, one match" gives
        // "notes_filtered_1280x720_one_match". The comma with its space is replaced first, or a
        // comma would be left behind.
        QVERIFY(!TestSupport::saveScreenshot(&shell, QStringLiteral("notes_filtered_%1")
                                                         .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                  .replace(QLatin1String(", "), "_")
                                                                  .replace(QLatin1Char(' '), '_')))
                     .isEmpty());
    }

    // The desktop downloads grid shows exactly the resources that match the
    // filter, after a search, a filter change and a resize: no tile of an
    // earlier build stays behind.
    void downloadsShowExactlyTheMatchingTiles()
    {
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Ids run from 601 to 609. Numbers 1 to 5 are formula sheets and 6 to 9 vocabulary lists,
        // so "formula" keeps five tiles.
        for (int i = 1; i <= 9; ++i)
            list.push_back({{"id", 600 + i},
                            {"title", (i <= 5 ? "Formula sheet " : "Vocabulary list ") + std::to_string(i)},
                            {"resources", "downloads/formula-sheet.pdf"}});
        // The resources reply is a bare array, while the notes reply wraps its rows in an object
        // under "data".
        m_service->reply("/resources", 200, list.dump());
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(283, 20, 10, 20);
        auto* page = new ResourcesPage(*m_resources, *m_menu, &m_navigator);
        layout->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QFuture<void> load = state<ResourcesController>().loadResources();
        QTRY_VERIFY(load.isFinished());
        // Counts only tiles that are visible in the window, so a leftover tile raises the count
        // and a hidden one does not.
        const auto visibleTiles = [&window] {
            int shown = 0;
            for (auto* card : window.findChildren<ReadingListKit::ReadingCard*>())
                shown += card->isVisibleTo(&window) ? 1 : 0;
            return shown;
        };
        QTRY_COMPARE(visibleTiles(), 9);
        // Pending layout work is finished before the positions are read; tiles that exist may not
        // have their final place yet.
        QApplication::processEvents();
        // Tiles stand side by side and line under line, none over another.
        QList<QRect> tiles;
        for (auto* card : window.findChildren<ReadingListKit::ReadingCard*>())
            tiles << QRect(card->mapTo(&window, QPoint(0, 0)), card->size());
        // Each pair is compared once, 36 pairs for nine tiles, and a failure names the two that
        // overlap.
        for (int i = 0; i < tiles.size(); ++i) {
            for (int j = i + 1; j < tiles.size(); ++j)
                QVERIFY2(!tiles.at(i).intersects(tiles.at(j)), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
        QVERIFY(!TestSupport::saveScreenshot(&window, QStringLiteral("downloads_desktop_grid")).isEmpty());

        page->findChild<QToolButton*>(QStringLiteral("filterToggle"))->click();
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("filter")), QStringLiteral("formula"));
        QTRY_COMPARE(visibleTiles(), 5);
        window.resize(900, 700);
        // The margins take 293 of the new 900 pixels. Waiting for the page to be 607 wide makes
        // sure the resize has reached it before the tiles are counted.
        QTRY_COMPARE(page->width(), 900 - 293);
        QApplication::processEvents();
        QCOMPARE(visibleTiles(), 5);
        // The page's own count and the number of visible tiles have to agree, so neither can go
        // stale unnoticed.
        QCOMPARE(page->shownCount(), 5);
        // The last row's lone tile is as wide as the tiles of the full rows.
        QList<int> widths;
        for (auto* card : window.findChildren<ReadingListKit::ReadingCard*>())
            if (card->isVisibleTo(&window))
                widths << card->width();
        std::sort(widths.begin(), widths.end());
        // One pixel of difference is allowed, since a width that does not divide evenly has to be
        // rounded. A lone tile stretched across its row would be far over that.
        QVERIFY2(widths.last() - widths.first() <= 1,
                 qPrintable(QStringLiteral("widths %1 to %2").arg(widths.first()).arg(widths.last())));
        // The keys are added to the "formula" already in the field, so the filter reads "formula
        // sheet 3" and a single title matches.
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("filter")), QStringLiteral(" sheet 3"));
        QTRY_COMPARE(visibleTiles(), 1);
        page->findChild<QLineEdit*>(QStringLiteral("filter"))->clear();
        QTRY_COMPARE(visibleTiles(), 9);
        m_service->clearScripts();
    }

    // Notes and Downloads in both forms: a really empty reply shows "No data
    // found"; a failed load (no reply, or one whose rows have nothing to open)
    // says it could not load, shows no card, and its retry loads again.
    void emptyOrFailedLists_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        QTest::addColumn<bool>("fails");
        // Each entry holds a name, the notes body, the downloads body and whether the load counts
        // as failed. The bodies differ because notes come inside an object and downloads as a bare
        // list.
        const QList<std::tuple<const char*, QByteArray, QByteArray, bool>> replies{
            {"empty", R"({"success": true, "data": []})", "[]", false},
            {"dropped", "", "", true},
            {"rows without keys", R"({"success": true, "data": [{}, {}, {}]})", "[{}, {}, {}]", true},
            {"every value null", R"({"success": null, "data": [{"id": null, "name": null, "materials": null}]})",
             R"([{"id": null, "title": null, "resources": null}])", true},
            {"{}", "{}", "{}", true},
            {"list made null", R"({"success": true, "data": null})", "null", true},
        };
        // Two pages in two forms with six replies each make 24 rows, named like "notes desktop
        // dropped".
        for (const char* page : {"notes", "downloads"}) {
            for (const bool desktop : {true, false}) {
                for (const auto& [name, notesBody, downloadsBody, fails] : replies)
                    QTest::addRow("%s %s %s", page, desktop ? "desktop" : "mobile", name)
                        << QString::fromLatin1(page) << desktop
                        << (QByteArray(page) == "notes" ? notesBody : downloadsBody) << fails;
            }
        }
    }
    void emptyOrFailedLists()
    {
        QFETCH(QString, page);
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::examCategoryId = 1;
        // Platform name and width are set before the page is built, so that the page finds the
        // form under test from the start.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        const bool notes = page == QLatin1String("notes");
        const std::string path = notes ? "/study-materials" : "/resources";
        if (body.isEmpty())
            m_service->drop(path);
        else
            m_service->reply(path, 200, body.toStdString());
        QWidget window;
        window.resize(desktop ? QSize(1280, 720) : QSize(400, 820));
        auto* layout = new QHBoxLayout(&window);
        // Notes have a page class for each form. Downloads use one class for both, so there only
        // the constants and the window size differ.
        if (notes && desktop)
            layout->addWidget(new StudyMateralsDesktopPage(*m_materials, *m_menu));
        else if (notes)
            layout->addWidget(new StudyMateralsPage(*m_materials, *m_home, &m_navigator));
        else
            layout->addWidget(new ResourcesPage(*m_resources, *m_menu, &m_navigator));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto load = [notes] {
            return notes ? state<StudyMateralsProveder>().loadStudyMaterals()
                         : state<ResourcesController>().loadResources();
        };
        // The future finishes after a failed load as well; the outcome is read from the page and
        // not from the future.
        QVERIFY(waitFor(load()));
        QApplication::processEvents();
        // A widget that does not exist counts as not visible, so a page may create its message
        // only when it needs it.
        const auto visible = [&window](const char* name) {
            auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
            return widget && widget->isVisibleTo(&window);
        };
        // The two messages exclude each other: an empty list must not look like a failure, nor a
        // failure like an empty list.
        QCOMPARE(visible("emptyText"), !fails);
        QCOMPARE(visible("loadFailure"), fails);
        // The "rows without keys" reply has three rows, yet no blank card may be made for them.
        QVERIFY(window.findChildren<ReadingListKit::ReadingCard*>().isEmpty());
        // Braces and spaces are replaced for the file name, so "notes desktop {}" is saved as
        // "reading_notes_desktop_object".
        QVERIFY(!TestSupport::saveScreenshot(&window,
                                             QStringLiteral("reading_%1")
                                                 .arg(QString::fromLatin1(QTest::currentDataTag())
                                                          .replace(QLatin1String("{}"), QLatin1String("object"))
                                                          .replace(QLatin1Char(' '), QLatin1Char('_'))))
                     .isEmpty());
        // The scripted reply is removed before the retry, so the button's new load gets the
        // service's own list and cards can appear.
        m_service->clearScripts();
        if (fails) {
            window.findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
            QTRY_VERIFY(window.findChildren<ReadingListKit::ReadingCard*>().size() > 0);
            QVERIFY(!visible("loadFailure"));
        }
        // Desktop values are put back, because the tests further down do not set the platform or
        // the width themselves.
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
    }

    // 3,000 notes on either form: only the cards near the view are made, and
    // the last note is reached by scrolling.
    void longNotesListsMakeOnlyTheCardsInView_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void longNotesListsMakeOnlyTheCardsInView()
    {
        QFETCH(bool, desktop);
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::examCategoryId = 1;
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        // The notes differ in id and number only. The number comes early in the name, so it can
        // still be recognised if the end of the title is cut off.
        for (int i = 1; i <= 3000; ++i)
            data.push_back({{"id", i},
                            {"is_deleted", false},
                            {"name", "Note " + std::to_string(i) + ": percentages and ratios"},
                            {"batch_id", 3},
                            {"materials", "materials/quant-arithmetic.pdf"}});
        m_service->reply("/study-materials", 200,
                         nlohmann::ordered_json{{"success", true}, {"data", data}}.dump());
        QWidget window;
        window.resize(desktop ? QSize(1280, 720) : QSize(400, 820));
        auto* layout = new QHBoxLayout(&window);
        if (desktop)
            layout->addWidget(new StudyMateralsDesktopPage(*m_materials, *m_menu));
        else
            layout->addWidget(new StudyMateralsPage(*m_materials, *m_home, &m_navigator));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(waitFor(m_materials->loadStudyMaterals()));
        // The state object holds the full 3,000 records; it is the page that limits how many
        // become widgets.
        QCOMPARE(m_materials->materials().size(), 3000);
        QApplication::processEvents();
        // The cards are searched for at each call, since scrolling changes which of them exist.
        const auto cards = [&window] { return window.findChildren<ReadingListKit::ReadingCard*>(); };
        QTRY_VERIFY(!cards().isEmpty());
        QVERIFY2(cards().size() < 200, qPrintable(QString::number(cards().size())));
        auto* scroll = window.findChild<QScrollArea*>();
        QVERIFY(scroll);
        // One jump to the end is enough only if the scroll range already allows for notes whose
        // cards have not been made yet.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const auto lastShown = [&] {
            for (ReadingListKit::ReadingCard* card : cards()) {
                if (!card->isVisibleTo(&window))
                    continue;
                // Only the start of the label is compared, so a shortened title still counts. No
                // other note begins with "Note 3000", as the numbers end there.
                for (QLabel* label : card->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("Note 3000")))
                        return true;
            }
            return false;
        };
        QTRY_VERIFY(lastShown());
        // The limit is looser than before the jump, leaving room for cards from the top as well as
        // those made at the end, but still far below 3,000.
        QVERIFY2(cards().size() < 400, qPrintable(QString::number(cards().size())));
        m_service->clearScripts();
    }

    // A title too long for the mobile app bar ends in an ellipsis.
    void mobileCaptionElides()
    {
        const QString title = QStringLiteral("Daily RC: The economics of attention in an age of plenty");
        PDFViewPage page(&m_navigator, Constant::mediaBaseUrl + QStringLiteral("/materials/quant-arithmetic.pdf"),
                         title);
        page.resize(400, 820);
        // The page must be shown to be laid out: the caption can be shortened only once it knows
        // its width.
        page.show();
        auto* caption = page.findChild<ElidedLabel*>(QStringLiteral("caption"));
        QVERIFY(caption);
        QTRY_VERIFY(caption->text().endsWith(QChar(0x2026)));
        // Only the displayed text is cut; the label keeps the full title, so it can be shortened
        // afresh at another width.
        QCOMPARE(caption->fullText(), title);
        // The shown text is measured in the label's own font, which proves that it fits and not
        // merely that an ellipsis was added.
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    }

    // Pages are laid out at the size of the first pages until the others
    // have been read after the first paint; a page of another size then
    // takes its own height.
    void pagesOfAnotherSizeTakeTheirHeight()
    {
        QByteArray bytes;
        {
            // The inner block ends the painter, the writer and the buffer in that order, so the
            // PDF is complete in bytes before it is handed to the service.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            for (int page = 1; page <= 12; ++page) {
                if (page > 1) {
                    // The tenth page lies on its side.
                    writer.setPageOrientation(page == 10 ? QPageLayout::Landscape : QPageLayout::Portrait);
                    // The orientation is set before newPage() because it applies to the page about
                    // to start. Page 11 is set back to portrait in the same way.
                    writer.newPage();
                }
                painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page));
            }
        }
        m_service->setMediaFile("mixed.pdf", bytes.toStdString(), "application/pdf");
        QSignalSpy settled(m_view, &PdfDocumentView::documentSettled);
        m_view->open(Constant::mediaBaseUrl + QStringLiteral("/mixed.pdf"), QStringLiteral("Mixed"));
        QVERIFY(settled.wait(10000));
        QCOMPARE(m_view->failure(), QString());
        auto* pages = m_view->findChild<QScrollArea*>(QStringLiteral("PdfPageView"));
        QVERIFY(pages && pages->widget());
        // Margins of 16, gaps of 12, each page at the viewport's width less the margins.
        const double width = pages->viewport()->width() - 32;
        // An A4 page measures 595.28 by 841.89 points. Scaled to the same width, an upright page
        // is about 1.41 times as high as wide and the sideways one about 0.71 times.
        const double portrait = width * 841.89 / 595.28;
        const double landscape = width * 595.28 / 841.89;
        // The sum is 32 for the top and bottom margins, eleven upright pages, one sideways page
        // and the 11 gaps between twelve pages, 132 pixels in all. The allowance of 60 below is 5
        // pixels a page.
        const int expected = int(32 + 11 * portrait + landscape + 11 * 12);
        // Within a few pixels a page of rounding; all pages upright would be
        // some 600 more.
        QTRY_VERIFY2(std::abs(pages->widget()->height() - expected) <= 60,
                     qPrintable(QStringLiteral("%1 against %2").arg(pages->widget()->height()).arg(expected)));
    }

private:
    // The state objects the pages built here are handed.
    StudyMateralsProveder* m_materials = nullptr;
    // These pointers are not owned: initTestCase takes the addresses of objects that state<>()
    // returns by reference, so nothing here may delete them.
    ResourcesController* m_resources = nullptr;
    MenueProveder* m_menu = nullptr;
    HomeScreenProvider* m_home = nullptr;
    // Sole owner of the window, and through it of the view; it is empty between cleanup and the
    // next init.
    std::unique_ptr<QWidget> m_window;
    // Valid only from init to cleanup, as the view is deleted together with m_window.
    PdfDocumentView* m_view = nullptr;
};

// Widgets need a full application object, so this macro is used and not the one without a GUI.
QTEST_MAIN(PdfViewTest)
#include "tst_pdf_view.moc"
