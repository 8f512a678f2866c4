#include "PlaybackSpeedMenu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "VideoIcons.h"

namespace {

constexpr QColor kChosenText = Theme::kSpeedChosen;
constexpr QColor kOtherText = Theme::kDialogIcon;
constexpr QColor kCheck = Theme::kGreen;

// One row: an icon place (the check mark) and its text.
QPushButton* row(const QString& objectName, const QString& text, const QColor& color, bool marked, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumHeight(48);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; background: white; }"
                                         "QPushButton:hover { background: %1; }")
                              .arg(Theme::css(Theme::kHover)));
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(16);
    auto* mark = new QLabel(button);
    mark->setObjectName(QStringLiteral("check"));
    mark->setFixedSize(24, 24);
    mark->setPixmap(VideoIcons::icon(VideoIcons::Kind::Check, 24, kCheck).pixmap(24, 24));
    // The place stays when the mark is hidden, so the texts line up.
    QSizePolicy keep = mark->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(keep);
    mark->setVisible(marked);
    auto* label = new QLabel(text, button);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(AppFont::bodyLarge());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(mark);
    layout->addWidget(label, 1);
    return button;
}

} // namespace

PlaybackSpeedMenu::PlaybackSpeedMenu(QWidget* host, const QList<double>& speeds, double current,
                                     std::function<void(double)> chosen)
    : QWidget(host), m_speeds(speeds), m_current(current), m_chosen(std::move(chosen)), m_sheet(new QWidget(this)),
      m_rows(new QVBoxLayout(m_sheet))
{
    setObjectName(QStringLiteral("PlaybackSpeedMenu"));
    m_sheet->setObjectName(QStringLiteral("speedSheet"));
    m_sheet->setAttribute(Qt::WA_StyledBackground);
    m_sheet->setStyleSheet(QStringLiteral("#speedSheet { background: white; border-top-left-radius: %1px;"
                                          " border-top-right-radius: %1px; }")
                               .arg(Theme::kRadiusCard));
    m_rows->setContentsMargins(0, 10, 0, 10);
    m_rows->setSpacing(0);
    auto* entry =
        row(QStringLiteral("playbackSpeed"), QStringLiteral("Playback speed"), kChosenText, false, m_sheet);
    entry->findChild<QLabel*>(QStringLiteral("check"))->hide();
    m_rows->addWidget(entry);
    connect(entry, &QPushButton::clicked, this, &PlaybackSpeedMenu::showSpeeds);
    host->installEventFilter(this);
    place();
}

PlaybackSpeedMenu::~PlaybackSpeedMenu() = default;

PlaybackSpeedMenu* PlaybackSpeedMenu::open(QWidget* host, const QList<double>& speeds, double current,
                                           std::function<void(double)> chosen)
{
    auto* menu = new PlaybackSpeedMenu(host, speeds, current, std::move(chosen));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->show();
    menu->raise();
    return menu;
}

QString PlaybackSpeedMenu::label(double rate)
{
    if (rate == 1.0)
        return QStringLiteral("Normal");
    QString text = QString::number(rate, 'f', 6);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text + QLatin1Char('x');
}

void PlaybackSpeedMenu::showSpeeds()
{
    LayoutTools::clear(m_rows, LayoutTools::Removal::Later);
    for (double rate : m_speeds) {
        const bool chosen = rate == m_current;
        auto* button = row(QStringLiteral("speed-%1").arg(label(rate)), label(rate),
                           chosen ? kChosenText : kOtherText, chosen, m_sheet);
        m_rows->addWidget(button);
        button->show();
        connect(button, &QPushButton::clicked, this, [this, rate] {
            // Both sheets close before the choice takes effect.
            const auto chosenCallback = m_chosen;
            close();
            if (chosenCallback)
                chosenCallback(rate);
        });
    }
    place();
}

void PlaybackSpeedMenu::mousePressEvent(QMouseEvent* event)
{
    if (!m_sheet->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void PlaybackSpeedMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::kShade80);
}

bool PlaybackSpeedMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void PlaybackSpeedMenu::place()
{
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The sheet may grow to the height of the host.
    const int height = qMin(m_sheet->sizeHint().height(), host->height());
    const int width = qMin(host->width(), 640);
    m_sheet->setGeometry((host->width() - width) / 2, host->height() - height, width, height);
}
