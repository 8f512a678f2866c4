// Text from the service of any length: a title or name of a megabyte reaches
// no label, button or tooltip whole on the pages that show one.
#include <QAbstractButton>
#include <QLabel>

#include "Constant.h"
#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Screens/AnalysisPageKit.h"
#include "Screens/NotificationScreen.h"
#include "Screens/SectionTabs.h"
#include "SignedInFixture.h"
#include "TestSupport.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/ReadingListKit.h"
#include "Widgets/SectionChipStrip.h"

namespace {

// Longer than any clamp the pages use, far shorter than the title fed in.
constexpr qsizetype kMostShown = 1000;

// A megabyte of words, or one word of a megabyte that cannot wrap.
const QString& hugeText(bool spaced)
{
    // The phrase is 22 characters and its tail 1,048,576 more with no space in it, so wrapping at
    // spaces cannot shorten the line.
    static const QString word = QStringLiteral("Quantitative Aptitude ") + QString(1 << 20, QLatin1Char('x'));
    // Dividing by the phrase's 22 characters gives 47,662 repeats, or 1,048,564 characters: just
    // under a megabyte, with a space to wrap at after every word.
    static const QString words = QStringLiteral("Quantitative Aptitude ").repeated((1 << 20) / 22);
    // Both strings are static, so the reference stays good for the whole run and each is built
    // only once.
    return spaced ? words : word;
}

// Every text under root that is longer than a page shows.
QStringList unclamped(QWidget* root)
{
    // findChildren leaves out root itself, yet some cases hand over a bare chip or card that may
    // carry the text, so root is added by hand.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList found;
    for (QWidget* widget : widgets) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        // Findings name the class and the length, not the text, or a failure would print a
        // megabyte. The three tests below are separate, so one widget can be found up to three
        // times.
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        if (text.size() > kMostShown)
            found << name + QStringLiteral(" text, %1 characters").arg(text.size());
        if (widget->toolTip().size() > kMostShown)
            found << name + QStringLiteral(" tooltip, %1 characters").arg(widget->toolTip().size());
        // A widget that draws its texts itself reads them out by this name.
        if (widget->accessibleName().size() > kMostShown)
            found << name + QStringLiteral(" name, %1 characters").arg(widget->accessibleName().size());
    }
    return found;
}

} // namespace

// Feeds one huge string to widgets that show text from the service, then walks the finished widget
// tree. A case passes when nothing in the tree is too long, the width holds and the start of the
// title can still be read.
class ServiceTextTest : public SignedInFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    // Nine places, each with the unbreakable word and with the wrapping words, give 18 rows. The
    // strings are matched again in the test body, so a new one needs a branch there too.
    void hugeTitleIsClamped_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("spaced");
        for (const char* page :
             {"syllabus bar", "syllabus header", "exam section tabs", "series section chip", "analysis table",
              "analysis section chips", "solution page title", "notification", "notes card"}) {
            QTest::addRow("%s, one word", page) << QString::fromLatin1(page) << false;
            QTest::addRow("%s, words", page) << QString::fromLatin1(page) << true;
        }
    }
    void hugeTitleIsClamped()
    {
        QFETCH(QString, page);
        QFETCH(bool, spaced);
        // A reference to the static string; the megabyte is not copied here.
        const QString& huge = hugeText(spaced);
        std::unique_ptr<QWidget> shown;
        if (page == QLatin1String("syllabus bar")) {
            shown = std::make_unique<BackAppBar>(huge);
        } else if (page == QLatin1String("syllabus header")) {
            auto header = std::make_unique<LearnHeader>(QStringLiteral("Syllabus"));
            header->setTitle(huge);
            shown = std::move(header);
        } else if (page == QLatin1String("exam section tabs")) {
            auto tabs = std::make_unique<SectionTabs>(SectionTabs::Form::Desktop, QString());
            // A short name stands beside the huge one, so the tabs have to share their width
            // between unequal texts.
            tabs->setNames({QStringLiteral("Verbal"), huge});
            shown = std::move(tabs);
        } else if (page == QLatin1String("series section chip")) {
            shown = std::make_unique<SectionChip>(huge, true, true, false);
        } else if (page == QLatin1String("analysis table")) {
            // The huge text is both a column heading and a cell in the first column, so both kinds
            // of cell are covered.
            shown.reset(AnalysisPageKit::table({QStringLiteral("section"), huge}, {{huge, QStringLiteral("12")}}));
        } else if (page == QLatin1String("analysis section chips")) {
            shown.reset(AnalysisPageKit::chipStrip({QStringLiteral("Overall"), huge}, 0, true, [](int) {}));
        } else if (page == QLatin1String("solution page title")) {
            // This page is not given its title as an argument: it is put in the global before the
            // page is built and cleared at the end of the test.
            Constant::currentTestTitle = huge;
            shown = std::make_unique<ExamQuestionAnswerDesktop>(state<ExamQuestionAnswerProveder>(), &m_navigator,
                                                                QList<ExamAnalysisModel::Sections>{});
        } else if (page == QLatin1String("notification")) {
            // The answer must be set before the load below asks for it. Both the message and the
            // date are huge, as either could reach a label.
            m_service->reply(
                "/notifications", 200,
                nlohmann::ordered_json::array(
                    {{{"id", 1}, {"message", huge.toStdString()}, {"created_at", huge.toStdString()}}})
                    .dump());
            HomeScreenProvider& home = state<HomeScreenProvider>();
            home.loadNotificationsList();
            // The load finishes later, so the test waits for it. The count of one then proves that
            // the huge notification arrived; an empty list would pass the length checks without
            // testing anything.
            QTRY_VERIFY(!home.data().notificationsLoading());
            QCOMPARE(home.data().notifications().size(), std::size_t(1));
            shown = std::make_unique<NotificationScreen>(home, &m_navigator);
        } else if (page == QLatin1String("notes card")) {
            shown = std::make_unique<ReadingListKit::ReadingCard>(QStringLiteral("assets/images/book5.png"), huge,
                                                                  ReaderIcons::Kind::Forward);
        }
        // A page name that no branch above knows leaves the pointer null and fails here.
        QVERIFY(shown);
        shown->resize(1100, 700);
        shown->show();
        QApplication::processEvents();
        const QStringList found = unclamped(shown.get());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
        // Nothing left asks for more room than the page has, even as a word that cannot wrap.
        QVERIFY2(shown->minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(shown->minimumSizeHint().width())));
        // The size was set before showing; content with a larger minimum could have pushed the
        // window past 1100.
        QCOMPARE(shown->width(), 1100);
        // What is left still says what it is.
        const QList<QWidget*> all = shown->findChildren<QWidget*>();
        // Cutting a title down to nothing would pass all the length checks, so the first words
        // must survive in a label, a button or an accessible name. Root is tried separately after
        // the children, since the list does not hold it.
        const bool named =
            std::any_of(all.begin(), all.end(),
                        [](QWidget* widget) {
                            auto* label = qobject_cast<QLabel*>(widget);
                            auto* button = qobject_cast<QAbstractButton*>(widget);
                            // A widget that is neither label nor button gives an empty text here
                            // and can match only by its accessible name.
                            const QString text = label ? label->text() : button ? button->text() : QString();
                            return text.contains(QLatin1String("Quantitative Aptitude")) ||
                                   widget->accessibleName().contains(QLatin1String("Quantitative Aptitude"));
                        }) ||
            (qobject_cast<QAbstractButton*>(shown.get()) &&
             static_cast<QAbstractButton*>(shown.get())->text().startsWith(QLatin1String("Quantitative")));
        QVERIFY(named);
        // The name tells the two variants apart: "notes card" is saved as service_text_notes_card
        // or service_text_notes_card_words.
        TestSupport::saveScreenshot(shown.get(), QStringLiteral("service_text_") +
                                                     QString(page).replace(' ', '_') +
                                                     (spaced ? QStringLiteral("_words") : QString()));
        Constant::currentTestTitle.clear();
    }

    // A notes card keeps a long title to three lines at any width it gets,
    // ending with an ellipsis; a short one shows whole on one line.
    void cardTitleKeepsToThreeLines_data()
    {
        // Three widths with two huge titles each, plus the short title, make seven rows. The last
        // column says whether an ellipsis must end the text.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        for (int width : {260, 400, 1100}) {
            QTest::addRow("words at %d", width) << hugeText(true) << width << 3 << true;
            QTest::addRow("one word at %d", width) << hugeText(false) << width << 3 << true;
        }
        QTest::newRow("short title") << QStringLiteral("Arithmetic notes") << 400 << 1 << false;
    }
    void cardTitleKeepsToThreeLines()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        ReadingListKit::ReadingCard card(QStringLiteral("assets/images/book5.png"), title,
                                         ReaderIcons::Kind::Forward);
        card.resize(width, 80);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto* label = card.findChild<QLabel*>(QStringLiteral("cardText"));
        QVERIFY(label);
        // The breaks are looked for in the label's own text, so a title left to the label's word
        // wrap would count as a single line and fail the width check below.
        const QStringList shown = label->text().split(QLatin1Char('\n'));
        QVERIFY2(shown.size() <= lines, qPrintable(label->text()));
        // Compared both ways: a huge title must end with the ellipsis, and the short one must not.
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        // Each line has to fit by its measured width, or it would be clipped even with the right
        // number of lines.
        for (const QString& line : shown)
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(), qPrintable(line));
        // The label must be tall enough for the lines expected: three line spacings for a huge
        // title, one for the short one.
        QVERIFY(label->height() >= lines * label->fontMetrics().lineSpacing());
        // The upper bound is three lines plus 40 pixels for the rest of the card, so a card that
        // grew with the full text would fail.
        QVERIFY2(card.sizeHint().height() <= 3 * label->fontMetrics().lineSpacing() + 40,
                 qPrintable(QString::number(card.sizeHint().height())));
    }
};

QTEST_MAIN(ServiceTextTest)
#include "tst_service_text.moc"
