/*
 * Shows one test's instructions between a title bar and a bottom bar, and starts loading the test
 * when the start button is tapped. The bottom bar depends on m_canStart alone: readyTapped clears
 * it, a ten-second timer sets it again, and showStartState turns it into either the button or the
 * indicator. The page does not read the outcome of the load; the button returns by time, not by
 * result. The profile panel is separate and is built anew for each tap on the avatar.
 */
#include "InstructionScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

#include "Api/RequestLog.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "ExamIcons.h"
#include "ExamWidgets.h"
#include "InstructionsBody.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Model/RecordJson.h"
#include "Provider/StartTestProvider.h"
#include "SidePanel.h"
#include "State/Navigator.h"
#include "Timer.h"
#include "Widgets/ProfileContainer.h"

using namespace std::chrono_literals;

namespace {

// Shared by the start button and the indicator that takes its place, so the two match.
const QColor kOrange = Theme::kAccent;

} // namespace

InstructionScreen::InstructionScreen(StartTestProveder& session, Navigator* navigator, const SectionTestList& test,
                                     QWidget* parent)
    : QWidget(parent), m_session(session), m_navigator(navigator), m_test(test),
      m_body(new InstructionsBody(InstructionsBody::Form::Page)),
      m_start(new QPushButton(QStringLiteral("I am ready to begin"))), m_busy(new BusyIndicator(nullptr, 32)),
      m_back(new QToolButton)
{
    setObjectName(QStringLiteral("InstructionScreen"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar: back arrow, title, avatar with its arrow.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(Theme::kBarHeight);
    bar->setStyleSheet(QStringLiteral("#titleBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(Theme::css(Theme::kBarBorder)));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 0, 16, 0);
    m_back->setParent(bar);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setIcon(ExamIcons::icon(ExamIcons::Kind::BackArrow, 20, Qt::white));
    m_back->setIconSize(QSize(20, 20));
    m_back->setFixedSize(34, 34);
    // The radius is half the button's height, which makes a circle: 34 / 2 = 17. The height is
    // read here, so the fixed size has to be set before this line.
    m_back->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; }")
                              .arg(Theme::cssRgba(Theme::kShade110))
                              .arg(m_back->height() / 2));
    // The lambda copies the pointer and does not need the page itself. Without a navigator the
    // arrow does nothing.
    connect(m_back, &QToolButton::clicked, this, [navigator = m_navigator] {
        if (navigator)
            navigator->pop();
    });
    barRow->addWidget(m_back);
    barRow->addSpacing(12);
    auto* title = new QLabel(QStringLiteral("Instructions"), bar);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::title(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    barRow->addWidget(title, 1);
    // The avatar and its arrow open the profile panel.
    barRow->addWidget(ExamWidgets::avatarMenu([this] { openProfilePanel(); }, bar));
    column->addWidget(bar);

    // Body.
    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("white")));
    scroll->setObjectName(QStringLiteral("body"));
    m_body->setTest(m_test);
    // The scroll area takes ownership of the body, which was created without a parent.
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);

    // Bottom bar: the start button or, for ten seconds after a tap, the indicator.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomBar"));
    bottom->setFixedHeight(72);
    bottom->setStyleSheet(QStringLiteral("#bottomBar { background: white; border-top: 1px solid %1; }")
                              .arg(Theme::css(Theme::kBarBorder)));
    auto* bottomRow = new QHBoxLayout(bottom);
    // The stretches on both sides centre whichever of the button and the indicator is visible,
    // because a hidden widget takes no room in the layout.
    bottomRow->addStretch(1);
    m_start->setParent(bottom);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setFont(AppFont::lead(QFont::DemiBold));
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setFixedHeight(44);
    // The first arg call fills %1 with the normal colour and %2 with the darker pressed one, and
    // the second call fills %3 with the radius. The markers are numbered by that order, not by
    // where they stand in the text.
    m_start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                          " border-radius: %3px; padding: 0 28px; }"
                                          "QPushButton:pressed { background: %2; }")
                               .arg(kOrange.name(), kOrange.darker(115).name())
                               .arg(Theme::kRadiusButton));
    connect(m_start, &QPushButton::clicked, this, &InstructionScreen::readyTapped);
    bottomRow->addWidget(m_start);
    m_busy->setParent(bottom);
    m_busy->setColor(kOrange);
    bottomRow->addWidget(m_busy);
    bottomRow->addStretch(1);
    column->addWidget(bottom);

    // The page opens with the button.
    m_canStart = true;
    // Needed before the page is first shown, as neither widget has been hidden so far and both
    // would appear side by side.
    showStartState();
}

InstructionScreen::~InstructionScreen() = default;

// Starts the load at most once per ten seconds. With a tap at 0 s, a further call at 4 s would
// just set the current test again, and the button is back at 10 s whether or not the load has
// finished.
void InstructionScreen::readyTapped()
{
    StartTestProveder& session = m_session;
    Api::debugLine(QStringLiteral("Timer stopped.: "),
                   m_canStart ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_canStart) {
        // A test without an id is requested as 0.
        session.loadStartTestData(m_test.id.value_or(0), this);
        // Cleared before the timer and the display update, so that showStartState below already
        // swaps the button for the indicator.
        m_canStart = false;
        Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("false"));
        // Not cancelled when the page goes; by then it has nothing to change.
        Timer::singleShot(10s, this, [this] {
            m_canStart = true;
            Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("true"));
            showStartState();
        });
        showStartState();
    }
    // Outside the condition, so the test becomes the session's current one even when no new load
    // is started.
    session.session().setCurrentTest(m_test);
}

// Shows exactly one of the two widgets. Nothing watches m_canStart, so each change of the flag has
// to be followed by a call to this method.
void InstructionScreen::showStartState()
{
    m_start->setVisible(m_canStart);
    m_busy->setVisible(!m_canStart);
}

// The content is put together first and then handed to the side panel. Building it at each opening
// means that the name shown is the one Constant holds at that moment.
void InstructionScreen::openProfilePanel()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("profilePanel"));
    content->setAutoFillBackground(true);
    QPalette grey = content->palette();
    grey.setColor(QPalette::Window, Theme::kHover);
    content->setPalette(grey);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 20, 16, 0);
    // Keeps the picture and the name at the top instead of centring them in the height of the
    // panel.
    row->setAlignment(Qt::AlignTop);
    row->addWidget(new ProfileContainer(12, 32, 32, content), 0, Qt::AlignTop);
    auto* name = new QLabel(Constant::firstName, content);
    name->setObjectName(QStringLiteral("firstName"));
    name->setFont(AppFont::bodyLarge(QFont::Bold));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    row->addWidget(name, 1, Qt::AlignTop);
    auto* panel = new SidePanel(this, content, 250, true);
    panel->setObjectName(QStringLiteral("profileSidePanel"));
    panel->open();
}
