#include "CustomAlertDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"
#include "VideoPlayer.h"
#include "Widgets/LectureVideoView.h"
#include "Widgets/PlaybackSpeedMenu.h"
#include "Widgets/RoundBackButton.h"
#include "Widgets/VideoWatchClock.h"

namespace LectureVideo {

namespace {

QLabel* headerText(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(AppFont::lead(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: black;"));
    return label;
}

} // namespace

CustomAlertDialog::CustomAlertDialog(LectureProveder& lectures, QWidget* window, int videoId,
                                     const QString& videoUrl, const QString& title, const QString& topic,
                                     int tracking, const QString& videoType)
    : CardDialog(window, false), m_lectures(lectures), m_videoId(videoId), m_videoType(videoType)
{
    setObjectName(QStringLiteral("CustomAlertDialog"));
    setCardRadius(16);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(10);

    m_header = new QWidget(content);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 4, 0);
    auto* back = new RoundBackButton(RoundBackButton::Look::OnVideoDialog, m_header);
    back->setObjectName(QStringLiteral("back"));
    back->setFocusPolicy(Qt::NoFocus);
    auto* divider = new QFrame(m_header);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedSize(1, 22);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::kGrey)));
    header->addWidget(back);
    header->addStretch();
    header->addWidget(headerText(topic, m_header, "topic"));
    header->addSpacing(8);
    header->addWidget(divider);
    header->addSpacing(8);
    header->addWidget(headerText(title, m_header, "title"));
    layout->addWidget(m_header);

    // Open, then the rate chosen last: the player carries them out in this order.
    Api::debugLine(QStringLiteral("Url: "), videoUrl);
    VideoPlayer& player = lectures.video().player();
    player.open(QUrl(videoUrl));
    lectures.setVideoSpeed(lectures.video().videoSpeed());

    // The desktop controls on a desktop platform, the touch controls (with
    // their brightness drag) on any other, whatever the window's width.
    const bool desktopControls =
        Constant::platformName == QLatin1String("Windows") || Constant::platformName == QLatin1String("MacOS");
    m_view = new LectureVideoView(
        player, desktopControls ? LectureVideoView::Controls::Desktop : LectureVideoView::Controls::Touch,
        content);
    layout->addWidget(m_view, 1);
    setCardContent(content);

    m_clock = new VideoWatchClock(player, tracking == 1, this);
    connect(m_clock, &VideoWatchClock::polled, m_view, &LectureVideoView::refresh);
    connect(m_clock, &VideoWatchClock::reportDue, this, &CustomAlertDialog::report);
    connect(&lectures, &LectureProveder::changed, m_view, &LectureVideoView::refresh);
    connect(m_view, &LectureVideoView::speedMenuRequested, this, &CustomAlertDialog::openSpeedMenu);
    connect(m_view, &LectureVideoView::fullScreenChanged, this, &CustomAlertDialog::setFullScreen);
    connect(back, &RoundBackButton::clicked, this, &CustomAlertDialog::goBack);
    sizeCard();
}

CustomAlertDialog::~CustomAlertDialog() = default;

void CustomAlertDialog::report(int durationSeconds, int positionSeconds)
{
    Api::debugLine(QStringLiteral("newType:  "), m_videoType);
    // Not awaited: a refusal stops the player and opens its own dialog.
    m_lectures.accessVideo2(this, durationSeconds, positionSeconds, m_videoId, m_videoType);
}

void CustomAlertDialog::openSpeedMenu()
{
    PlaybackSpeedMenu::open(this, LecturePlayback::videoSpeeds(), m_lectures.video().videoSpeed(),
                            [&lectures = m_lectures](double rate) { lectures.video().chooseVideoSpeed(rate); });
}

void CustomAlertDialog::goBack()
{
    m_clock->cancel();
    m_lectures.video().closeVideo();
    close();
}

void CustomAlertDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_view->handleKey(event->key())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        goBack();
        event->accept();
        return;
    }
    CardDialog::keyPressEvent(event);
}

void CustomAlertDialog::resizeEvent(QResizeEvent* event)
{
    CardDialog::resizeEvent(event);
    sizeCard();
}

void CustomAlertDialog::setFullScreen(bool fullScreen)
{
    m_header->setVisible(!fullScreen);
    setCardRadius(fullScreen ? 0 : 16);
    setCardColor(fullScreen ? Qt::black : Qt::white);
    if (auto* cardLayout = card()->layout()) {
        if (auto* inner = card()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            inner->layout()->setContentsMargins(fullScreen ? QMargins() : QMargins(12, 10, 12, 12));
        cardLayout->setContentsMargins(0, 0, 0, 0);
    }
    layout()->setContentsMargins(fullScreen ? QMargins() : QMargins(24, 24, 24, 24));
    if (fullScreen) {
        m_normalGeometry = geometry();
        showFullScreen();
    } else {
        showNormal();
        if (m_normalGeometry.isValid())
            setGeometry(m_normalGeometry);
    }
    sizeCard();
}

void CustomAlertDialog::sizeCard()
{
    // 80 % of the window in each direction; the whole screen in full-screen mode.
    const bool full = m_view && m_view->isFullScreen();
    card()->setFixedSize(full ? size() : QSize(int(width() * 0.8), int(height() * 0.8)));
}

} // namespace LectureVideo
