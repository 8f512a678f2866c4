/*
 * Shows one answer option as a painted, bordered row and turns three kinds of input into the same
 * tapped signal: a click on the row, a click on the text inside it, and Space or Enter with the
 * focus. The row does not mark itself when tapped. Its owner answers the signal by calling
 * setChosen, which swaps the mark and repaints the border.
 */
#include "OptionRow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ExamIcons.h"
#include "HtmlView.h"

OptionRow::OptionRow(QWidget* parent) : QWidget(parent), m_mark(new QLabel(this)), m_view(new HtmlView(this))
{
    setObjectName(QStringLiteral("OptionRow"));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the option (a click does not focus it); Space or Enter
    // chooses it, as a click does.
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    m_mark->setFixedSize(22, 22);
    row->addWidget(m_mark, 0, Qt::AlignTop);
    m_view->setBaseTextSize(15);
    // A click on the text chooses the option too; selecting text is not needed here.
    m_view->setTextInteractionFlags(Qt::NoTextInteraction);
    m_view->setFocusPolicy(Qt::NoFocus); // the row is the control Tab stops at
    // Mouse events over the text go to the view's viewport, not to this row, so the row watches
    // the viewport through eventFilter.
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_view, 1);
    setChosen(false);
    m_mark->setPixmap(ExamIcons::pixmap(ExamIcons::Kind::CheckCircle, 22, kPlain));
}

OptionRow::~OptionRow() = default;

void OptionRow::setFragment(const QString& html)
{
    m_view->setFragment(html);
}

void OptionRow::setChosen(bool chosen)
{
    // The pixmap test lets the constructor's setChosen(false) through: m_chosen is already false
    // then, but no mark has been set yet.
    if (chosen == m_chosen && !m_mark->pixmap().isNull())
        return;
    m_chosen = chosen;
    m_mark->setPixmap(ExamIcons::pixmap(ExamIcons::Kind::CheckCircle, 22, chosen ? kAccent : kPlain));
    update();
}

void OptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_chosen ? kAccent : kPlain, m_chosen ? 2 : 1.2));
    painter.setBrush(Qt::white);
    // A pen is centred on its outline, so the 2 px border needs this inset of 1 px to stay inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    if (hasFocus()) {
        painter.setPen(QPen(kFocus, 1.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 6, 6);
    }
}

void OptionRow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Holding the key down emits once; the repeats go to the base class.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OptionRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void OptionRow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void OptionRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the row and released outside it chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

bool OptionRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT tapped();
        // Ends the release here, so it cannot travel up to mouseReleaseEvent and emit a second
        // tap.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
