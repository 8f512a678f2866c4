#include "MessageBar.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include "Palette.h"
#include "Timer.h"

namespace {

// Inner spacing of the bar, as the toolkit's snack bar has it: 24 across,
// 14 down; text of 16 pixels.
constexpr int kPaddingX = 24;
constexpr int kPaddingY = 14;
constexpr int kTextPixels = 16;
constexpr int kMinHeight = 48;

// The strip itself: its colour. Clicks go through it to the controls below.
class Strip final : public QWidget
{
public:
    explicit Strip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MessageBar"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

} // namespace

MessageBar::MessageBar(QWidget* host) : QObject(host), m_host(host), m_timer(new Timer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &Timer::timeout, this, &MessageBar::dismiss);
}

MessageBar::~MessageBar()
{
    watchKeptClear(false);
    m_timer->stop();
    if (m_container)
        m_container->removeEventFilter(this);
    delete m_bar.data();
}

QColor MessageBar::background(Style style)
{
    switch (style) {
    case Style::Info:
        return Palette::kMessageBar;
    case Style::Success:
        return Palette::kGreen;
    case Style::Failure:
        return Palette::kRed;
    case Style::Plain:
        return Palette::kMessagePlain;
    case Style::Slate:
        return Palette::kMessageSlate;
    }
    return {};
}

QColor MessageBar::textColor(Style style)
{
    // The app's own bar asks for black; the identity bars keep the toolkit's
    // default text colour for a snack bar, white.
    return style == Style::Info || style == Style::Slate ? QColor(Qt::black) : QColor(Qt::white);
}

QString MessageBar::fittedText(const QString& text, const QFont& font, int width)
{
    width = qMax(1, width);
    const QChar ellipsis(0x2026);
    // The lines never hold more characters than they have pixels (bar the
    // odd zero-width one): of a text of megabytes only its head is laid out.
    const qsizetype head = qsizetype(kMaxLines) * (width + 1);
    const bool headOnly = text.size() > head;
    QString shown = text.left(head);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid() && starts.size() <= kMaxLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    if (starts.size() <= 1 && !headOnly)
        return text;
    const auto lineText = [&shown, &starts](int i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(shown.size());
        return shown.mid(starts.at(i), end - starts.at(i)).remove(QChar::LineSeparator).trimmed();
    };
    QStringList lines;
    if (starts.size() <= kMaxLines && !headOnly) {
        // Broken where they were laid out: a word longer than the line is
        // split rather than run off the bar.
        for (int i = 0; i < starts.size(); ++i)
            lines << lineText(i);
        return lines.join(QLatin1Char('\n'));
    }
    for (int i = 0; i + 1 < kMaxLines && i + 1 < starts.size(); ++i)
        lines << lineText(i);
    // The last line takes the rest, run together, cut where it leaves the line.
    QString rest = shown.mid(starts.at(lines.size()));
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    rest = rest.simplified();
    const QFontMetrics metrics(font);
    if (!headOnly && metrics.horizontalAdvance(rest) <= width)
        lines << rest;
    else if (metrics.horizontalAdvance(rest + ellipsis) <= width)
        lines << rest + ellipsis;
    else
        lines << metrics.elidedText(rest + ellipsis, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void MessageBar::show(const QString& text, Style style, std::chrono::milliseconds duration, const QString& key)
{
    // A bar with nothing to say is no message.
    if (text.trimmed().isEmpty())
        return;
    const Message message{text, style, duration, key};
    if (!key.isEmpty()) {
        if (m_showing && m_current.key == key) {
            m_current = message;
            showCurrent();
            return;
        }
        for (Message& waiting : m_queue) {
            if (waiting.key == key) {
                waiting = message;
                return;
            }
        }
    }
    m_queue.push_back(message);
    if (!m_showing) {
        showNext();
    } else if (m_current.duration == kUntilWithdrawn) {
        // A kept message makes way and comes back after the new one.
        m_queue.push_back(m_current);
        m_timer->stop();
        m_showing = false;
        showNext();
    }
}

void MessageBar::withdraw(const QString& key)
{
    if (key.isEmpty())
        return;
    std::erase_if(m_queue, [&key](const Message& waiting) { return waiting.key == key; });
    if (m_showing && m_current.key == key)
        dismiss();
}

void MessageBar::dismiss()
{
    m_timer->stop();
    m_showing = false;
    if (m_bar)
        m_bar->hide();
    showNext();
    if (!m_showing)
        watchKeptClear(false);
}

void MessageBar::clear()
{
    m_queue.clear();
    m_timer->stop();
    m_showing = false;
    watchKeptClear(false);
    if (m_bar)
        m_bar->hide();
}

bool MessageBar::isShowing() const
{
    return m_showing;
}

QString MessageBar::currentText() const
{
    return m_showing ? m_current.text : QString();
}

MessageBar::Style MessageBar::currentStyle() const
{
    return m_current.style;
}

QWidget* MessageBar::barWidget() const
{
    return m_showing ? m_bar.data() : nullptr;
}

void MessageBar::showNext()
{
    if (m_queue.empty() || !m_host) {
        m_showing = false;
        return;
    }
    m_current = m_queue.front();
    m_queue.pop_front();
    m_showing = true;
    showCurrent();
}

void MessageBar::showCurrent()
{
    if (!m_bar) {
        auto* strip = new Strip(m_host);
        auto* layout = new QHBoxLayout(strip);
        layout->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
        m_label = new QLabel(strip);
        m_label->setWordWrap(true);
        m_label->setTextFormat(Qt::PlainText);
        QFont font = m_label->font();
        font.setPixelSize(kTextPixels);
        m_label->setFont(font);
        layout->addWidget(m_label);
        m_bar = strip;
        m_container = nullptr;
    }
    static_cast<Strip*>(m_bar.data())->setColor(background(m_current.style));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, textColor(m_current.style));
    m_label->setPalette(palette);

    moveTo(container());
    watchKeptClear(true);
    place();
    m_bar->show();
    m_bar->raise();
    if (m_current.duration == kUntilWithdrawn)
        m_timer->stop();
    else
        m_timer->start(m_current.duration);
}

QWidget* MessageBar::container() const
{
    // A modal dialog over the host's window (one of the app's card dialogs
    // covers it whole) carries the bar while it is open.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && m_host && modal != m_host->window() && modal->isVisible() && modal->parentWidget() &&
        modal->parentWidget()->window() == m_host->window())
        return modal;
    return m_host;
}

void MessageBar::moveTo(QWidget* target)
{
    if (!target || !m_bar)
        return;
    if (m_container == target && m_bar->parentWidget() == target)
        return;
    if (m_container)
        m_container->removeEventFilter(this);
    m_container = target;
    m_bar->setParent(target);
    target->installEventFilter(this);
}

void MessageBar::place()
{
    if (!m_bar || !m_container)
        return;
    // Across the part of the window that holds the pages, where it has one
    // on show (beside a menu the bar is the page's, not the menu's).
    int left = 0;
    int width = m_container->width();
    for (QWidget* area : m_container->findChildren<QWidget*>()) {
        if (area->property(kAreaProperty).toBool() && area->isVisible() && area->width() > 0) {
            left = area->mapTo(m_container, QPoint()).x();
            width = area->width();
            break;
        }
    }
    const int textWidth = qMax(1, width - 2 * kPaddingX);
    // A pixel to spare, so the label breaks its lines where they were fitted.
    const QString text = fittedText(m_current.text, m_label->font(), textWidth - 1);
    if (m_label->text() != text)
        m_label->setText(text);
    const int height = qMax(kMinHeight, m_label->heightForWidth(textWidth) + 2 * kPaddingY);
    // On top of what must stay clear under it (the mobile tab bar), not over it.
    // A dialog that carries the bar lies over the window: what stays clear
    // is looked for in the window under it too.
    int bottom = m_container->height();
    QWidget* window = m_host ? m_host->window() : m_container.data();
    const QPoint origin = m_container->mapToGlobal(QPoint());
    for (QWidget* clear : window->findChildren<QWidget*>()) {
        if (!clear->property(kKeepClearProperty).toBool() || !clear->isVisible() || clear->height() <= 0)
            continue;
        const QRect place(clear->mapToGlobal(QPoint()) - origin, clear->size());
        if (place.left() < left + width && place.right() >= left && place.top() < bottom)
            bottom = qMax(0, place.top());
    }
    m_bar->setGeometry(left, bottom - height, width, height);
}

void MessageBar::watchKeptClear(bool watch)
{
    if (watch == m_watching || !qApp)
        return;
    m_watching = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MessageBar::underBar(QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    if (!m_showing || !m_bar || !m_bar->isVisible())
        return false;
    return m_bar->geometry().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // A widget kept clear comes, goes or moves while the bar shows.
        if (m_showing && watched != m_bar && watched->isWidgetType() &&
            watched->property(kKeepClearProperty).toBool())
            place();
        break;
    default:
        break;
    }
    if (watched == m_container) {
        if (underBar(event))
            return true; // the container's own background: a dialog's backdrop must not close
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::Hide && m_container != m_host && m_bar) {
            // The dialog that carried the bar closes: back onto the window.
            const bool visible = m_showing;
            moveTo(m_host);
            place();
            if (visible) {
                m_bar->show();
                m_bar->raise();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
