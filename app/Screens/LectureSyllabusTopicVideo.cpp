/*
 * Plays one lecture video and reports the watching to the server while it runs. The watch clock
 * drives the page: its polls refresh the view, and its reports go through callFunction, whose
 * answer can stop playback and bring up the access dialog. The page is left by the header button,
 * a system back or that dialog, and m_left marks it as left, so that a late answer is ignored. The
 * lecture provider has to outlive the page.
 */
#include "LectureSyllabusTopicVideo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "Dialogs/AccessVideoDialog.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"
#include "State/Navigator.h"
#include "VideoPlayer.h"
#include "Widgets/LectureVideoView.h"
#include "Widgets/PlaybackSpeedMenu.h"
#include "Widgets/RoundBackButton.h"
#include "Widgets/VideoWatchClock.h"
#include "engine_app.h"

namespace {

// The page's own rates: the same nine as the lecture player's.
const QList<double>& pageSpeeds()
{
    static const QList<double> speeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 5.0};
    return speeds;
}

QLabel* headerText(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(AppFont::body(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: black;"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

LectureSyllabusTopicVideo::LectureSyllabusTopicVideo(LectureProveder& lectures, Navigator* navigator,
                                                     const QString& videoUrl, const QString& title,
                                                     const QString& topic, int videoId, int tracking,
                                                     const QString& videoType, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_navigator(navigator), m_videoId(videoId), m_tracking(tracking),
      m_videoType(videoType), m_player(std::make_unique<VideoPlayer>()), m_panel(new QWidget(this))
{
    setObjectName(QStringLiteral("LectureSyllabusTopicVideo"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LectureSyllabusTopicVideo { background: black; }"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(1);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#topBar { background: %1; }").arg(Theme::css(Theme::kViolet)));
    page->addWidget(bar);
    // The layout holds only the top bar and this stretch. The video panel is a child outside the
    // layout, and placePanel sets its geometry.
    page->addStretch();

    m_panel->setObjectName(QStringLiteral("videoPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#videoPanel { background: %1; border-radius: %2px; }")
                               .arg(Theme::css(Theme::kGreyLight))
                               .arg(Theme::kRadiusCard));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    m_header = new QWidget(m_panel);
    m_header->setObjectName(QStringLiteral("videoHeader"));
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    auto* back = new RoundBackButton(RoundBackButton::Look::OnVideoPanel, m_panel);
    back->setObjectName(QStringLiteral("back"));
    back->setFocusPolicy(Qt::NoFocus);
    auto* divider = new QFrame(m_panel);
    divider->setFixedSize(1, 18);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::kGrey)));
    header->addWidget(back, 0, Qt::AlignTop);
    header->addStretch();
    header->addWidget(headerText(topic, m_panel, "topic"), 1);
    header->addWidget(divider);
    header->addWidget(headerText(title, m_panel, "title"));
    layout->addWidget(m_header);

    Api::debugLine(QStringLiteral("video url "), videoUrl);
    // The player is opened and given its rate before the view and the clock are built on it; both
    // work on this same player.
    m_player->open(QUrl(videoUrl));
    m_player->setRate(m_videoSpeed);
    m_view = new LectureVideoView(*m_player, LectureVideoView::Controls::Touch, m_panel);
    layout->addWidget(m_view, 1);

    // Only a tracking value of exactly 1 passes true; 0 or 2 both pass false.
    m_clock = new VideoWatchClock(*m_player, m_tracking == 1, this);
    connect(m_clock, &VideoWatchClock::polled, m_view, &LectureVideoView::refresh);
    connect(m_clock, &VideoWatchClock::reportDue, this, &LectureSyllabusTopicVideo::callFunction);
    connect(m_view, &LectureVideoView::speedMenuRequested, this, &LectureSyllabusTopicVideo::openSpeedMenu);
    connect(m_view, &LectureVideoView::fullScreenChanged, this, &LectureSyllabusTopicVideo::setFullScreen);
    connect(back, &RoundBackButton::clicked, this, &LectureSyllabusTopicVideo::goBack);
}

// Child widgets are normally deleted by the QWidget destructor, which runs after this class's
// members, the player among them, are destroyed. Hence the explicit delete of the view.
LectureSyllabusTopicVideo::~LectureSyllabusTopicVideo()
{
    // The picture lets go of the player before the player goes.
    delete m_view;
    m_player->stop();
}

void LectureSyllabusTopicVideo::setVideoSpeed(double rate)
{
    m_player->setRate(rate);
}

PlaybackSpeedMenu* LectureSyllabusTopicVideo::speedMenu() const
{
    return m_speedMenu;
}

void LectureSyllabusTopicVideo::openSpeedMenu()
{
    if (m_speedMenu)
        return;
    // The callback stores the chosen rate as well as applying it, so the next menu opens on it.
    // setVideoSpeed alone changes the player and leaves m_videoSpeed as it was.
    m_speedMenu = PlaybackSpeedMenu::open(this, pageSpeeds(), m_videoSpeed, [this](double rate) {
        m_videoSpeed = rate;
        setVideoSpeed(rate);
    });
}

void LectureSyllabusTopicVideo::goBack()
{
    leave(true);
}

bool LectureSyllabusTopicVideo::systemBack()
{
    // Back on the speed sheet closes the sheet only.
    if (m_speedMenu) {
        m_speedMenu->close();
        return true;
    }
    leave(false);
    return true;
}

// The header button and the system back both come through here. The first call wins: m_left turns
// a second tap into nothing, so the navigator pops one page and not two. The pop comes last, after
// the player and the clock have been stopped.
void LectureSyllabusTopicVideo::leave(bool portrait)
{
    if (m_left)
        return;
    m_left = true;
    m_player->pause();
    m_player->stop();
    m_clock->cancel();
    // Only the header's back button asks the platform for portrait-up.
    if (portrait)
        engine::MethodChannel(QStringLiteral("vantrel/system_chrome"))
            .invoke(QStringLiteral("setPreferredOrientations"), QStringList{QStringLiteral("portraitUp")});
    if (m_navigator)
        m_navigator->pop();
}

// An empty answer lets the video go on, and any other text stops it. The answer arrives later,
// possibly after the page has been left, hence the test of m_left. The text itself is only logged:
// the dialog takes its message from the provider's state.
void LectureSyllabusTopicVideo::callFunction(int durationSeconds, int positionSeconds)
{
    Api::whenDone(this, m_lectures.accessVideo2(this, durationSeconds, positionSeconds, m_videoId, m_videoType),
                  [this](const QString& result) {
                      Api::debugLine(QStringLiteral("MyMassage: "), result);
                      if (result.isEmpty() || m_left)
                          return;
                      m_player->stop();
                      update();
                      showAccessDialog();
                  });
}

void LectureSyllabusTopicVideo::showAccessDialog()
{
    // Another report may be answered while the dialog is still up; the first dialog then stays and
    // no second one is stacked on it.
    if (m_accessDialog)
        return;
    auto* dialog = new AccessVideoDialog(this, m_lectures.video().videoAccessMessage());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_accessDialog = dialog;
    connect(dialog, &AccessVideoDialog::acknowledged, this, [this, dialog] {
        m_player->stop();
        m_clock->cancel();
        // With WA_DeleteOnClose, close() only schedules the deletion, so the handler can finish
        // its work. It does not go through leave and therefore has to set m_left itself; no
        // orientation is requested on this way out.
        dialog->close();
        m_left = true;
        if (m_navigator)
            m_navigator->pop();
    });
    dialog->open();
}

void LectureSyllabusTopicVideo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        systemBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LectureSyllabusTopicVideo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

void LectureSyllabusTopicVideo::placePanel()
{
    // As wide as the window, half as high, centred; the whole page in full screen.
    if (m_fullScreen) {
        m_panel->setGeometry(rect());
        // The top bar was created after the panel and so lies above it. Raising the panel keeps
        // the bar's line from showing across the top of the picture.
        m_panel->raise();
        return;
    }
    // A page 400 wide and 800 high gets a panel 400 by 400 with its top edge at 200.
    const int height = this->height() / 2;
    m_panel->setGeometry(0, (this->height() - height) / 2, width(), height);
}

// Full screen drops the header, the margins and the rounded corners, so that the picture reaches
// the edges. The flag is set first because placePanel, called at the end, reads it to choose the
// geometry.
void LectureSyllabusTopicVideo::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    m_header->setVisible(!fullScreen);
    m_panel->layout()->setContentsMargins(fullScreen ? QMargins() : QMargins(8, 8, 8, 8));
    m_panel->setStyleSheet(QStringLiteral("#videoPanel { background: %1; border-radius: %2px; }")
                               .arg(fullScreen ? QStringLiteral("black") : Theme::css(Theme::kGreyLight))
                               .arg(fullScreen ? 0 : Theme::kRadiusCard));
    placePanel();
}
