#include "CardDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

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

const QColor kScrim(0, 0, 0, 138);

} // namespace

CardDialog::CardDialog(QWidget* window, bool dismissible)
    : QDialog(window ? window->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_window(window ? window->window() : nullptr), m_dismissible(dismissible), m_card(new Card(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(m_card, 0, 0, Qt::AlignCenter);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    if (m_window)
        m_window->installEventFilter(this);
}

CardDialog::~CardDialog() = default;

void CardDialog::setCardContent(QWidget* content)
{
    m_card->layout()->addWidget(content);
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
    if (event->key() == Qt::Key_Escape && !m_dismissible) {
        event->accept();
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

void CardDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    painter.fillRect(rect(), kScrim);
}

void CardDialog::showEvent(QShowEvent* event)
{
    coverWindow();
    QDialog::showEvent(event);
}

bool CardDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        coverWindow();
    return QDialog::eventFilter(watched, event);
}

void CardDialog::coverWindow()
{
    if (!m_window) {
        adjustSize();
        return;
    }
    // A snapshot of the window stands in for it behind the scrim, so the dim
    // looks the same with or without a compositing window manager.
    m_backdrop = m_window->grab();
    setGeometry(m_window->geometry());
    update();
}
