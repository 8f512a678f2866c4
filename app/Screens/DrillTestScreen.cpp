#include "Screens/DrillTestScreen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "BusyIndicator.h"
#include "CardDialog.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ConfirmDialog.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "Provider/DrillState.h"
#include "Widgets/HomeActions.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QColor kGreen = Theme::kDrillGreen;
const QColor kRed = Theme::kDanger;
const QColor kGrey = Theme::kIdleMark;

} // namespace

DrillTestScreen::DrillTestScreen(DrillState& drill, MenueProveder& menu, Navigator* navigator,
                                 bool capitaliseOnMobile, const QString& name, QWidget* parent)
    : QWidget(parent), m_drill(drill), m_menu(menu), m_navigator(navigator), m_capitalise(capitaliseOnMobile),
      m_mobile(!Constant::isDesktop()), m_stack(new QStackedLayout), m_bar(new DrillStatusBar),
      m_question(new QLabel), m_ring(new CountdownRing), m_grid(new QGridLayout), m_dots(new DrillDots)
{
    setObjectName(name);
    // The page takes the focus for its keys (Esc) but is no Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                      .arg(name, Theme::css(Theme::kPageBackground))
                      .arg(Theme::kRadiusPanel));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_mobile) {
        // The slim app bar: only a back arrow, which asks first.
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("drillAppBar"));
        bar->setFixedHeight(44);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 0, 8, 0);
        auto* back = new RoundBackButton(RoundBackButton::Look::Flat, nullptr);
        back->setObjectName(QStringLiteral("drillBack"));
        connect(back, &RoundBackButton::clicked, this, [this] { showExitDialog(); });
        row->addWidget(back);
        m_back = back;
        row->addStretch(1);
        outer->addWidget(bar);
    }
    outer->addLayout(m_stack, 1);

    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new BusyIndicator(nullptr, 40), 0, Qt::AlignCenter);
    m_stack->addWidget(spinner);

    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(18);
    m_bar->setFixedHeight(8);
    column->addWidget(m_bar);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("questionCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#questionCard { background: white; border: 1px solid %1;"
                                       " border-radius: %2px; }")
                            .arg(Theme::css(Theme::kBorder))
                            .arg(Theme::kRadiusChip));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 28, 20, 28);
    m_question->setObjectName(QStringLiteral("question"));
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setWordWrap(true);
    m_question->setFont(AppFont::poppins(m_mobile ? 20 : 26, QFont::DemiBold));
    m_question->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    cardColumn->addWidget(m_question);
    column->addWidget(card);
    column->addStretch(1);
    m_ring->setFixedSize(72, 72);
    column->addWidget(m_ring, 0, Qt::AlignRight);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(14);
    column->addLayout(m_grid);
    auto* dotScroll = new QScrollArea;
    dotScroll->setFrameShape(QFrame::NoFrame);
    dotScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dotScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dotScroll->setFixedHeight(30);
    dotScroll->setAlignment(Qt::AlignCenter);
    dotScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    dotScroll->setWidget(m_dots);
    column->addWidget(dotScroll);
    m_stack->addWidget(panel);
    m_stack->addWidget(new LoadFailurePanel(QStringLiteral("The question could not be loaded."),
                                            [this] { m_drill.retryQuestion(); }));

    connect(&m_drill, &DrillState::changed, this, &DrillTestScreen::refresh);
    refresh();
}

DrillTestScreen::~DrillTestScreen() = default;

QString DrillTestScreen::displayText(const QString& text, bool capitalise)
{
    if (!capitalise || text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

void DrillTestScreen::refresh()
{
    // The spinner hides the tiles while the next question loads: the page
    // holds the focus meanwhile and remembers which tile had it, so the
    // student answering from the keyboard is back on that place after.
    const int panel = m_drill.questionFailed() ? 2 : m_drill.isLoading() ? 0 : 1;
    if (panel != 1) {
        const qsizetype focusedTile = m_tiles.indexOf(QApplication::focusWidget());
        if (focusedTile >= 0) {
            m_keyedTile = focusedTile;
            setFocus(Qt::OtherFocusReason);
        }
    }
    m_stack->setCurrentIndex(panel);
    const bool capital = m_mobile && m_capitalise;
    m_bar->setStatus(m_drill.statusRow());
    m_dots->setStatus(m_drill.statusRow());
    m_question->setText(displayText(m_drill.questionText(), capital));
    m_ring->setValue(m_drill.progress(), m_drill.secondsLeft());
    if (m_shownChoices != m_drill.choices())
        rebuildTiles();
    const QString& selected = m_drill.selectedAnswer();
    const QString& revealed = m_drill.revealedAnswer();
    for (ChoiceTile* tile : m_tiles) {
        ChoiceTile::Fill fill = ChoiceTile::Fill::White;
        const QString sent = tile->property("sent").toString();
        if (!selected.isEmpty() && sent == selected)
            fill = selected == revealed ? ChoiceTile::Fill::Right : ChoiceTile::Fill::Wrong;
        tile->setLook(fill, !revealed.isEmpty() && sent == revealed);
    }
}

void DrillTestScreen::rebuildTiles()
{
    // A student answering from the keyboard keeps the focus on the tiles
    // from one question to the next.
    qsizetype focusedTile = m_tiles.indexOf(QApplication::focusWidget());
    if (focusedTile < 0 && hasFocus())
        focusedTile = m_keyedTile;
    m_keyedTile = -1;
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_shownChoices = m_drill.choices();
    const bool capital = m_mobile && m_capitalise;
    const int columns = m_mobile ? 2 : 3;
    for (int i = 0; i < m_shownChoices.size(); ++i) {
        auto* tile =
            new ChoiceTile(displayText(m_shownChoices.at(i), capital), [this, i] { m_drill.chooseAnswer(i); });
        // The colours compare the text as sent, whatever the tile shows.
        tile->setProperty("sent", m_shownChoices.at(i));
        tile->setObjectName(QStringLiteral("choice%1").arg(i));
        m_grid->addWidget(tile, i / columns, i % columns);
        m_tiles << tile;
    }
    // Tab goes through the tiles in their order, after the back arrow.
    QWidget* before = m_back ? m_back : this;
    for (ChoiceTile* tile : std::as_const(m_tiles)) {
        QWidget::setTabOrder(before, tile);
        before = tile;
    }
    resizeEvent(nullptr);
    if (focusedTile >= 0) {
        if (m_tiles.isEmpty()) {
            setFocus(Qt::OtherFocusReason);
        } else {
            ChoiceTile* tile = m_tiles.at(qMin(focusedTile, m_tiles.size() - 1));
            tile->show(); // a widget added to a shown grid shows only later
            tile->setFocus(Qt::TabFocusReason);
        }
    }
}

bool DrillTestScreen::moveAmongTiles(int key)
{
    const qsizetype at = m_tiles.indexOf(QApplication::focusWidget());
    if (at < 0)
        return false;
    const qsizetype columns = m_mobile ? 2 : 3;
    qsizetype to = at;
    switch (key) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        to = at - columns;
        break;
    case Qt::Key_Down:
        to = at + columns;
        break;
    default:
        return false;
    }
    // The ends stay where they are.
    if (to >= 0 && to < m_tiles.size())
        m_tiles.at(to)->setFocus(Qt::TabFocusReason);
    return true;
}

void DrillTestScreen::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    const int width = window()->width();
    for (ChoiceTile* tile : m_tiles)
        tile->setFixedWidth(qMax(90, int(width / (m_mobile ? 2.3 : 3.3)) - (m_mobile ? 24 : 90)));
}

void DrillTestScreen::keyPressEvent(QKeyEvent* event)
{
    // The back request never leaves the drill by itself.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        showExitDialog();
        return;
    }
    // The arrows a tile leaves to the page.
    if (moveAmongTiles(event->key()))
        return;
    QWidget::keyPressEvent(event);
}

CardDialog* DrillTestScreen::showExitDialog()
{
    auto* title = new QLabel(QStringLiteral("Are you sure you want to go back"));
    title->setFont(AppFont::poppins(17, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    const ConfirmDialog::Parts parts =
        ConfirmDialog::build(this, QStringLiteral("drillExitDialog"), QStringLiteral("drillExit"), title, nullptr);
    CardDialog* dialog = parts.dialog;
    connect(parts.yes, &QPushButton::clicked, this, [this, dialog] {
        dialog->reject();
        m_drill.closeTimer();
        HomeActions::returnHome(m_menu, m_navigator);
    });
    dialog->open();
    return dialog;
}

ChoiceTile::ChoiceTile(const QString& text, std::function<void()> tapped, QWidget* parent)
    : QWidget(parent), m_text(text), m_tapped(std::move(tapped))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(56);
    setFont(AppFont::lead(QFont::DemiBold));
}

ChoiceTile::~ChoiceTile() = default;

void ChoiceTile::setLook(Fill fill, bool framed)
{
    if (fill == m_fill && framed == m_framed)
        return;
    m_fill = fill;
    m_framed = framed;
    update();
}

void ChoiceTile::tap()
{
    if (m_tapped)
        m_tapped();
}

QSize ChoiceTile::sizeHint() const
{
    return {200, 56};
}

void ChoiceTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        tap();
}

void ChoiceTile::keyPressEvent(QKeyEvent* event)
{
    if (!FocusRing::tapByKey(event, [this] { tap(); }))
        QWidget::keyPressEvent(event);
}

void ChoiceTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = m_fill == Fill::Right ? kGreen : m_fill == Fill::Wrong ? kRed : QColor(Qt::white);
    painter.setBrush(background);
    painter.setPen(m_framed ? QPen(kGreen, 3) : QPen(Theme::kDrillTileBorder, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
    painter.setPen(m_fill == Fill::White ? Theme::kPrimary : QColor(Qt::white));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

DrillStatusBar::DrillStatusBar(QWidget* parent) : QWidget(parent) {}

namespace {

// Two lists of answer marks alike; two empty lists compare without handing
// the comparison a list with no storage.
bool sameStatus(const QList<int>& a, const QList<int>& b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

} // namespace

void DrillStatusBar::setStatus(const QList<int>& status)
{
    if (sameStatus(status, m_status))
        return;
    m_status = status;
    update();
}

int DrillStatusBar::greenCount() const
{
    return int(std::count_if(m_status.cbegin(), m_status.cend(), [](int s) { return s != 0; }));
}

void DrillStatusBar::paintEvent(QPaintEvent*)
{
    if (m_status.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal gap = 4;
    const qreal width = (this->width() - gap * (m_status.size() - 1)) / m_status.size();
    for (int i = 0; i < m_status.size(); ++i) {
        painter.setBrush(m_status.at(i) != 0 ? kGreen : kGrey);
        painter.drawRoundedRect(QRectF(i * (width + gap), 0, width, height()), 4, 4);
    }
}

DrillDots::DrillDots(QWidget* parent) : QWidget(parent) {}

void DrillDots::setStatus(const QList<int>& status)
{
    if (sameStatus(status, m_status))
        return;
    m_status = status;
    adjustSize();
    update();
}

QSize DrillDots::sizeHint() const
{
    return {int(m_status.size()) * 22, 24};
}

void DrillDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_status.size(); ++i) {
        const bool done = m_status.at(i) != 0;
        painter.setBrush(done ? kGreen : kGrey);
        const qreal radius = done ? 7 : 4.5;
        painter.drawEllipse(QPointF(i * 22 + 11, 12), radius, radius);
    }
}

CountdownRing::CountdownRing(QWidget* parent) : QWidget(parent) {}

void CountdownRing::setValue(double fraction, int seconds)
{
    if (fraction == m_fraction && seconds == m_seconds)
        return;
    m_fraction = fraction;
    m_seconds = seconds;
    update();
}

void CountdownRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.setPen(QPen(kGrey, 6));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Theme::kAccent, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, 90 * 16, int(-360 * 16 * qBound(0.0, m_fraction, 1.0)));
    painter.setPen(Theme::kPrimary);
    painter.setFont(AppFont::title(QFont::Bold));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_seconds));
}
