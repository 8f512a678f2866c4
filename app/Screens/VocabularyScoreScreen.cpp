/*
 * Shows the result of a vocabulary test: a card with the score and a Home button, and a table of
 * the questions, the answers and a right or wrong mark. The constructor builds everything once
 * from the values it is given, and the desktop or mobile form is fixed at that moment. Afterwards
 * only the table's geometry changes: an event filter on its viewport calls fitColumns() at each
 * resize. On the desktop the whole page scrolls and the table is as tall as its rows, while on
 * mobile the table scrolls by itself.
 */
#include "Screens/VocabularyScoreScreen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "State/RouteArguments.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/HomeActions.h"

namespace {

// A key that is missing or holds a null value gives an empty cell.
QString cellText(const QVariantMap& record, const QString& key)
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

} // namespace

VocabularyScoreScreen::VocabularyScoreScreen(MenueProveder& menu, Navigator* navigator, int correctAnswers,
                                             int totalQuestions, const QString& title,
                                             const QVariantList& answerList, QWidget* parent)
    : QWidget(parent), m_menu(menu), m_navigator(navigator), m_correctAnswers(correctAnswers),
      m_totalQuestions(totalQuestions), m_title(title), m_table(new QTableWidget(int(answerList.size()), 3))
{
    setObjectName(QStringLiteral("VocabularyScoreScreen"));
    // The page takes the keys (Esc is refused) but is no Tab stop: " Home "
    // is the page's one control.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#VocabularyScoreScreen { background: %1; }").arg(Theme::css(Theme::kHomeBackground)));
    // Kept in a member because fitColumns() must go on following the form the layout was built
    // for, whatever the constant says later.
    m_desktop = Constant::isDesktop();
    const bool desktop = m_desktop;

    // The score card with its badge on the top edge.
    auto* cardBox = new QWidget;
    auto* cardStack = new QVBoxLayout(cardBox);
    cardStack->setContentsMargins(0, 0, 0, 0);
    // Without spacing the badge sits directly on the card's top edge.
    cardStack->setSpacing(0);
    auto* badge = new QLabel(QStringLiteral("Test Score"));
    badge->setObjectName(QStringLiteral("scoreBadge"));
    badge->setFont(AppFont::footnote(QFont::DemiBold));
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; padding: 5px 18px;")
                             .arg(Theme::css(Theme::kAccent))
                             .arg(Theme::kRadiusChip));
    cardStack->addWidget(badge, 0, Qt::AlignHCenter);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("scoreCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#scoreCard { background: white; border-radius: %1px; }").arg(Theme::kRadiusPanel));
    // Keeps the card from shrinking around a short title and score.
    card->setMinimumWidth(320);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 20, 24, 20);
    cardColumn->setSpacing(10);
    auto* band = new QLabel(title);
    band->setObjectName(QStringLiteral("scoreTitle"));
    band->setAlignment(Qt::AlignCenter);
    band->setFont(AppFont::title(QFont::DemiBold));
    band->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; padding: 8px;")
                            .arg(Theme::css(Theme::kPrimary))
                            .arg(Theme::kRadiusButton));
    cardColumn->addWidget(band);
    auto* keep = new QLabel(QStringLiteral("Keep trying!"));
    keep->setAlignment(Qt::AlignCenter);
    keep->setFont(AppFont::lead(QFont::DemiBold));
    keep->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kAccent)));
    cardColumn->addWidget(keep);
    auto* yours = new QLabel(QStringLiteral("Your Score"));
    yours->setAlignment(Qt::AlignCenter);
    yours->setFont(AppFont::footnote());
    yours->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    cardColumn->addWidget(yours);
    // The text is made once; it relies on the two counts having been set in the initialiser list.
    auto* score = new QLabel(scoreLine());
    score->setObjectName(QStringLiteral("scoreLine"));
    score->setAlignment(Qt::AlignCenter);
    score->setFont(AppFont::poppins(30, QFont::Bold));
    score->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    cardColumn->addWidget(score);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kDivider)));
    cardColumn->addWidget(rule);
    auto* home = new QPushButton(QStringLiteral(" Home "));
    home->setObjectName(QStringLiteral("homeButton"));
    home->setCursor(Qt::PointingHandCursor);
    home->setFont(AppFont::body(QFont::DemiBold));
    home->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       " border-radius: %2px; padding: 8px 28px; }")
                            .arg(Theme::css(Theme::kAccent))
                            .arg(Theme::kRadiusPill));
    connect(home, &QPushButton::clicked, this, &VocabularyScoreScreen::goHome);
    cardColumn->addWidget(home, 0, Qt::AlignHCenter);
    cardStack->addWidget(card);

    // The answer table: Question 2, Answer 1, Result 1.
    m_table->setObjectName(QStringLiteral("answerTable"));
    // Creates the header items, so it must come before horizontalHeaderItem(2) is used below,
    // which would otherwise return null.
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("Result")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    // Together with the disabled editing and selection this makes the table a plain display that
    // Tab passes over.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setWordWrap(true);
    m_table->setFont(AppFont::footnote());
    // The headings' text starts where the cells' does (a cell adds its own
    // 3 px margin to its padding).
    m_table->setStyleSheet(
        QStringLiteral("QTableWidget { background: white; alternate-background-color: %1;"
                       " gridline-color: %2; border: 1px solid %2; }"
                       " QTableWidget::item { padding: 8px 12px; border: 0px; }"
                       " QHeaderView::section { background: %3; color: white;"
                       " padding: 8px 12px 8px 15px; border: none; font-weight: 600; }")
            .arg(Theme::css(Theme::kTableAlternate), Theme::css(Theme::kDivider), Theme::css(Theme::kPrimary)));
    for (int row = 0; row < answerList.size(); ++row) {
        // An entry that is not a map becomes an empty record: both texts stay blank and the row
        // gets the cancel mark.
        const QVariantMap record = answerList.at(row).toMap();
        m_table->setItem(row, 0, new QTableWidgetItem(cellText(record, QStringLiteral("question"))));
        m_table->setItem(row, 1, new QTableWidgetItem(cellText(record, QStringLiteral("answer"))));
        // The icon sits in a wrapper with its own layout so that it is centred in the cell instead
        // of being stretched to fill it.
        auto* mark = new QWidget;
        auto* markRow = new QHBoxLayout(mark);
        markRow->setContentsMargins(0, 0, 0, 0);
        markRow->addWidget(isRight(record) ? ElevatedButtonWidget::rightIcon()
                                           : ElevatedButtonWidget::cancelIcon(),
                           0, Qt::AlignCenter);
        // The third column has no text item, so the outcome is also kept as a property that can be
        // read from the cell widget.
        mark->setProperty("right", isRight(record));
        // The table takes ownership of the wrapper.
        m_table->setCellWidget(row, 2, mark);
    }
    QHeaderView* header = m_table->horizontalHeader();
    // Fixed sections cannot be dragged by the user, which leaves fitColumns() in sole charge of
    // the widths.
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Each heading lines up with its column: the texts at the left, as the
    // cells, and the marks' heading over the marks.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Set on the item itself, where it takes precedence over the default alignment given above.
    m_table->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    // The viewport is watched rather than the table, because the columns have to fill the area
    // inside the frame and beside any scroll bar.
    m_table->viewport()->installEventFilter(this);

    auto* outer = new QVBoxLayout(this);
    if (desktop) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        auto* column = new QWidget;
        column->setAutoFillBackground(false);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 24, 0, 24);
        layout->setSpacing(24);
        layout->addWidget(cardBox, 0, Qt::AlignHCenter);
        // fitColumns() makes the table tall enough for all its rows here. A bar that showed up in
        // between would also narrow the viewport and set off another fit.
        m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(m_table);
        layout->addStretch(1);
        scroll->setWidget(column);
        scroll->viewport()->setAutoFillBackground(false);
        outer->addWidget(scroll);
    } else {
        outer->setContentsMargins(12, 16, 12, 12);
        outer->setSpacing(16);
        outer->addWidget(cardBox, 0, Qt::AlignHCenter);
        // The table takes all the height the card leaves and scrolls its rows within it.
        outer->addWidget(m_table, 1);
    }
    // The column is inset on both sides on a wide window.
    if (desktop && Constant::screenWidth > 850)
        outer->setContentsMargins(int(Constant::screenWidth * 0.12), 0, int(Constant::screenWidth * 0.12), 0);
}

VocabularyScoreScreen::~VocabularyScoreScreen() = default;

// Builds the page from the untyped arguments of a route. The new page has no parent, so the caller
// has to take ownership of it.
VocabularyScoreScreen* VocabularyScoreScreen::fromRoute(MenueProveder& menu, Navigator* navigator,
                                                        const QVariantMap& arguments)
{
    const auto score = Routes::VocabularyScoreArguments::fromArguments(arguments);
    return new VocabularyScoreScreen(menu, navigator, score.correctAnswers, score.totalQuestions, score.title,
                                     score.answerList);
}

// Joins the two counts without any arithmetic: 7 and 10 give "7/10", and a total of zero is simply
// printed.
QString VocabularyScoreScreen::scoreLine() const
{
    return QString::number(m_correctAnswers) + QLatin1Char('/') + QString::number(m_totalQuestions);
}

// Only the string "1" counts as right. The type is checked first, so a number 1, a boolean true or
// a missing value all count as wrong, although toString() would turn the number into the same
// text.
bool VocabularyScoreScreen::isRight(const QVariantMap& record)
{
    const QVariant value = record.value(QStringLiteral("isRight"));
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("1");
}

void VocabularyScoreScreen::goHome()
{
    HomeActions::returnHome(m_menu, m_navigator);
}

bool VocabularyScoreScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The table takes its width from the page's layout: the columns follow
    // the table's own size, not the page's.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The resize is passed on rather than consumed, so the table still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void VocabularyScoreScreen::fitColumns()
{
    const int width = m_table->viewport()->width();
    m_table->setColumnWidth(0, width / 2);
    m_table->setColumnWidth(1, width / 4);
    // The last column takes what the integer divisions leave over, so the three always add up to
    // the full width: 401 px gives 200, 100 and 101.
    m_table->setColumnWidth(2, width - width / 2 - width / 4);
    // Has to follow the column widths, because the wrapped text's height depends on them.
    m_table->resizeRowsToContents();
    if (!m_desktop)
        return;
    // Adds up the header, the frame at the top and bottom and every row, which is the height at
    // which nothing inside the table needs to scroll.
    int height = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth();
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    // Changing the height resizes the viewport and brings another call here. The width is the same
    // then, so the same height comes out and the sequence ends. With no rows the table still gets
    // at least 40 px.
    m_table->setFixedHeight(qMax(height, 40));
}

void VocabularyScoreScreen::keyPressEvent(QKeyEvent* event)
{
    // Going back is refused.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepted so that the key does not travel on to a parent that might act on it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
