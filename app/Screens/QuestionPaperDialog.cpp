/*
 * Shows the session's questions as one numbered, scrolling sheet inside a card. The constructor
 * builds the header and an empty lazy list, subscribes to the session's changes and calls
 * refresh(), which copies the question texts and hands the list a builder that makes a row on
 * demand. Later notifications run the same refresh(), which leaves the list alone while the texts
 * are unchanged. The card's size follows the window under the dialog, read at construction and
 * again when the dialog is shown.
 */
#include "QuestionPaperDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "ExamIcons.h"
#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Provider/StartTestProvider.h"
#include "Widgets/LazyRowList.h"

namespace {

// Used both as the dialog's layout margin and, doubled, as what fitSheet() takes off the window,
// so that card and margins together add up to the window's size.
constexpr int kInset = 50;
constexpr int kMargin = 36;
// A question longer than this is cut before it reaches the layout.
constexpr int kQuestionChars = 20000;

} // namespace

QuestionPaperDialog::QuestionPaperDialog(StartTestProveder& session, QWidget* window)
    : CardDialog(window, false), m_session(session), m_scroll(new QScrollArea), m_list(new LazyRowList)
{
    setObjectName(QStringLiteral("QuestionPaperDialog"));
    setCardRadius(4);
    // The dialog's own margins are 24; the card adds the rest of the inset.
    layout()->setContentsMargins(kInset, kInset, kInset, kInset);

    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Question Paper:"), sheet);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::title(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    header->addWidget(title, 1);
    auto* close = new QToolButton(sheet);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(ExamIcons::icon(ExamIcons::Kind::Close, 24, Theme::kTextDark));
    close->setIconSize(QSize(24, 24));
    // Closing sends nothing: the paper is only a view.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    header->addWidget(close);
    column->addLayout(header);

    // The list takes the viewport's width. With the horizontal bar off, the rows have to fit that
    // width, as no bar would reach what sticks out.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("white")));
    m_list->setSpacing(10);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    setCardContent(sheet);

    connect(&m_session, &ChangeNotifier::changed, this, &QuestionPaperDialog::refresh);
    refresh();
    fitSheet();
}

QuestionPaperDialog::~QuestionPaperDialog() = default;

void QuestionPaperDialog::refresh()
{
    const auto& questions = m_session.session().questions();
    QStringList texts;
    texts.reserve(questions.size());
    for (const auto& question : questions)
        texts.append(question.question.value_or(QString()));
    // A notification that leaves the texts as they were ends here, and the rows made so far stay.
    // A paper that is empty on the first call also ends here, since m_shown starts empty, and the
    // list is then given no rows at all.
    if (texts == m_shown)
        return;
    m_shown = texts;
    // Only the rows in view are made: a paper of hundreds of questions opens
    // at once.
    // The numbers take the width of the longest, right-aligned, so their dots
    // and the questions after them line up in columns.
    const int numberWidth =
        QFontMetrics(AppFont::lead()).horizontalAdvance(QString::number(texts.size()) + QStringLiteral(". ")) + 2;
    // The builder runs after refresh() has returned, as rows scroll into view, so it holds its own
    // copies of the texts and the width. The last argument is the height assumed for a row not
    // made yet.
    m_list->setRows(
        int(texts.size()),
        [texts, numberWidth](int i, QWidget* parent) {
            auto* row = new QWidget(parent);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(4);
            auto* number = new QLabel(QString::number(i + 1) + QStringLiteral(". "), row);
            number->setObjectName(QStringLiteral("number"));
            number->setFont(AppFont::lead());
            number->setAlignment(Qt::AlignRight | Qt::AlignTop);
            number->setContentsMargins(0, 2, 0, 0);
            // With 120 questions the width is that of "120. " plus 2 pixels, and "7. " is pushed
            // right within it.
            number->setFixedWidth(numberWidth);
            line->addWidget(number, 0, Qt::AlignTop);
            auto* view = new HtmlView(row);
            view->setBaseTextSize(16);
            // Cut only as the row is made: m_shown keeps the full texts, so refresh() notices a
            // change beyond the cut too.
            view->setFragment(ServiceText::clamp(texts.at(i), kQuestionChars));
            line->addWidget(view, 1, Qt::AlignTop);
            return row;
        },
        60);
}

// Reads the labels back from the rows that exist, with their dot and space, as in "1. ". The
// lookup goes by object name and its result is used unchecked, so the row builder must keep naming
// that label "number".
QStringList QuestionPaperDialog::numbers() const
{
    QStringList shown;
    for (const QWidget* row : m_list->rowsMade())
        shown.append(row->findChild<QLabel*>(QStringLiteral("number"))->text());
    return shown;
}

QStringList QuestionPaperDialog::fragments() const
{
    QStringList shown;
    for (const QWidget* row : m_list->rowsMade())
        shown.append(row->findChild<HtmlView*>()->fragment());
    return shown;
}

// Takes kInset off all four sides of the parent's top-level window, with a floor of 200 pixels.
// Without a parent it assumes 1280 by 720, which gives a card of 1180 by 620.
void QuestionPaperDialog::fitSheet()
{
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room = over ? over->size() : QSize(1280, 720);
    card()->setFixedSize(qMax(200, room.width() - 2 * kInset), qMax(200, room.height() - 2 * kInset));
}

// Fitted again before the base class handles the show, because the window may have changed size
// since construction.
void QuestionPaperDialog::showEvent(QShowEvent* event)
{
    fitSheet();
    CardDialog::showEvent(event);
}

// Esc is caught here so that it ends in accept(), as the close button does; QDialog's own handling
// would call reject().
void QuestionPaperDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    CardDialog::keyPressEvent(event);
}
