#include "CardDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "OverlayFocus.h"
#include "Palette.h"
#include "Timer.h"

namespace {

// The card paints its own rounded background, so the dialog's corners show
// the dimmed window rather than a square frame.
class Card final : public QWidget
{
public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

    QColor color = Qt::white;
    qreal radius = 20;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

// How often at most the backdrop follows the window.
constexpr std::chrono::milliseconds kBackdropFrame{40};

// Whether the window paints every pixel of itself (as Qt counts a widget
// opaque): drawn under the scrim, it then covers the dialog's background.
bool paintsEveryPixel(const QWidget& window)
{
    if (window.testAttribute(Qt::WA_TranslucentBackground))
        return false;
    if (window.testAttribute(Qt::WA_OpaquePaintEvent) || window.testAttribute(Qt::WA_PaintOnScreen))
        return true;
    const QPalette& palette = window.palette();
    const QBrush& fill = palette.brush(window.backgroundRole());
    if (window.autoFillBackground() && fill.style() != Qt::NoBrush && fill.isOpaque())
        return true;
    const QBrush& background = palette.brush(QPalette::Window);
    return !window.testAttribute(Qt::WA_NoSystemBackground) && background.style() != Qt::NoBrush &&
           background.isOpaque();
}

} // namespace

CardDialog::CardDialog(QWidget* window, bool dismissible)
    : QDialog(window ? window->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_window(window ? window->window() : nullptr), m_dismissible(dismissible), m_closesOnBack(dismissible),
      m_card(new Card(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    // The dialog covers the window: what it holds never makes it larger.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_card, 0, 0, Qt::AlignCenter);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    if (m_window)
        m_window->installEventFilter(this);
    OverlayFocus::follow(this);
}

CardDialog::~CardDialog() = default;

void CardDialog::setCardContent(QWidget* content)
{
    m_card->layout()->addWidget(content);
}

void CardDialog::setCardWidth(int width)
{
    m_cardWidth = width;
    fitCard();
}

void CardDialog::fitCard()
{
    // The room the dialog's margins leave in the window it covers.
    const QMargins margins = layout()->contentsMargins();
    const QSize room = (m_window ? m_window->size() : size()).shrunkBy(margins);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    // A card given its own size (a video at 80 % of the window) keeps it.
    m_card->setMaximumSize(room.expandedTo(m_card->minimumSize()));
    if (m_cardWidth > 0)
        m_card->setFixedWidth(std::min(m_cardWidth, room.width()));
}

void CardDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitCard();
}

void CardDialog::setCardColor(const QColor& color)
{
    static_cast<Card*>(m_card)->color = color;
    m_card->update();
}

void CardDialog::setCardRadius(qreal radius)
{
    static_cast<Card*>(m_card)->radius = radius;
    m_card->update();
}

void CardDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        if (m_closesOnBack)
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CardDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_dismissible && !m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CardDialog::paintEvent(QPaintEvent* event)
{
    // The window as it is now, drawn straight into the dialog where this
    // paint reaches and dimmed there: no picture of it is kept, and opening
    // the dialog writes no window-sized block of fresh memory. Without a
    // window the dim goes over the dialog's own background.
    QPainter painter(this);
    const QRegion region = event->region();
    if (m_window && !m_window->size().isEmpty()) {
        // The region lands where it lies in the window, which the dialog
        // covers: the offset is taken where the dialog is drawn to (a
        // picture of part of it has its own origin), in device-independent
        // pixels.
        const QPointF onDevice = painter.deviceTransform().map(QPointF(region.boundingRect().topLeft()));
        const QPoint offset = (onDevice / painter.device()->devicePixelRatio()).toPoint();
        m_window->render(&painter, offset, region, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.setClipRegion(region);
    painter.fillRect(rect(), Palette::kScrim);
}

void CardDialog::showEvent(QShowEvent* event)
{
    coverWindow();
    QDialog::showEvent(event);
}

bool CardDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && isVisible()) {
        if (event->type() == QEvent::WindowActivate && QApplication::activeModalWidget() == this) {
            // Two dialogs opened at once (the exam chooser over the profile
            // steps) can leave the window under them active, which takes no
            // key while they block it: the top dialog takes the keyboard back.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible() && QApplication::activeModalWidget() == this && !isActiveWindow()) {
                        raise();
                        activateWindow();
                    }
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            coverWindow();
        } else if (event->type() == QEvent::UpdateRequest && !m_refreshQueued) {
            // Some widget of the window asked to repaint: draw the backdrop
            // again once the window has painted. Changes within one frame
            // share a refresh, so a spinner under the dialog costs little.
            m_refreshQueued = true;
            Timer::singleShot(kBackdropFrame, this, [this] { refreshBackdrop(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CardDialog::refreshBackdrop()
{
    m_refreshQueued = false;
    if (!m_window || !isVisible())
        return;
    update();
}

void CardDialog::coverWindow()
{
    if (!m_window) {
        adjustSize();
        return;
    }
    // The window drawn under the scrim stands in for it, so the dim looks
    // the same with or without a compositing window manager; it is drawn
    // again whenever the window repaints. Where the window paints every
    // pixel, the background Qt would fill first is never seen.
    setAttribute(Qt::WA_OpaquePaintEvent, paintsEveryPixel(*m_window));
    fitCard();
    setGeometry(m_window->geometry());
    update();
}
