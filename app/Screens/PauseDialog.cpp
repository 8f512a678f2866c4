/*
 * Builds the card that asks whether to pause or submit the test and hands each tap to the exam
 * clock. The session drives the display: its changed signal runs refresh(), which swaps the Submit
 * caption for a spinner, and its sessionEnded signal closes the card as accepted. The close button
 * rejects instead and sends nothing. The clock and the actions sit in QPointers and are tested
 * before use, while the session is a plain reference that has to outlive the dialog.
 */
#include "PauseDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "ExamActions.h"
#include "ExamIcons.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"

namespace {

const QColor kOrange = Theme::kAccent;
const QColor kBlue = Theme::kPrimary;

// The two colour names go in with one arg() call and fill %1 and %2 together; the radius follows
// in a second call and takes %3, the lowest place marker still open. Reordering the calls would
// put the number into a colour.
QPushButton* dialogButton(const QString& text, const QColor& fill, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(AppFont::bodyLarge(QFont::DemiBold));
    button->setFixedHeight(42);
    // Keeps Submit from shrinking when refresh() empties its caption.
    button->setMinimumWidth(120);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %3px;"
                       " padding: 0 18px; } QPushButton:pressed { background: %2; }")
            .arg(fill.name(), fill.darker(115).name())
            .arg(Theme::kRadiusButton));
    return button;
}

} // namespace

PauseDialog::PauseDialog(StartTestProveder& session, Form form, QWidget* window, ExamClock& clock,
                         ExamActions& actions)
    : CardDialog(window, true), m_form(form), m_session(session), m_clock(&clock), m_actions(&actions)
{
    setObjectName(QStringLiteral("PauseDialog"));
    setCardRadius(form == Form::Mobile ? 16 : 10);
    auto* content = new QWidget;
    content->setFixedWidth(form == Form::Desktop ? 420 : 320);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 12, 22);
    column->setSpacing(10);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto* close = new QToolButton(content);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(ExamIcons::icon(ExamIcons::Kind::Close, 22, Theme::kTextDark));
    close->setIconSize(QSize(22, 22));
    // Only closes: no time is sent.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    closeRow->addWidget(close);
    column->addLayout(closeRow);

    // The desktop title carries its own line break and does not wrap; the mobile one has no break
    // and wraps within the 320 wide content.
    auto* title = new QLabel(form == Form::Desktop ? QStringLiteral("Do you want to pause \nthe mock test?")
                                                   : QStringLiteral("Do you want to pause the mock test?"),
                             content);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(form == Form::Mobile);
    title->setFont(AppFont::poppins(form == Form::Desktop ? 20 : 17, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    column->addWidget(title);
    auto* note = new QLabel(QStringLiteral("You can continue when you come back later"), content);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setFont(AppFont::body());
    note->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextQuiet)));
    column->addWidget(note);
    auto* picture = new QLabel(content);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap image = AssetImage::pixmap(form == Form::Desktop ? QStringLiteral("assets/images/pause.png")
                                                                   : QStringLiteral("assets/images/pause2.png"));
    // Without the picture the label stays empty and the dialog still works.
    if (!image.isNull())
        picture->setPixmap(image.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addStretch(1);
    m_pause = dialogButton(QStringLiteral("Pause"), kBlue, content);
    m_pause->setObjectName(QStringLiteral("pause"));
    connect(m_pause, &QPushButton::clicked, this, &PauseDialog::pauseTapped);
    buttons->addWidget(m_pause);
    m_submit = dialogButton(QStringLiteral("Submit"), kOrange, content);
    m_submit->setObjectName(QStringLiteral("submit"));
    // The button gets a layout of its own so that the spinner sits in its middle, where the
    // caption otherwise stands.
    auto* submitRow = new QHBoxLayout(m_submit);
    submitRow->setContentsMargins(0, 0, 0, 0);
    m_submitBusy = new BusyIndicator(m_submit, 22);
    m_submitBusy->setColor(Qt::white);
    submitRow->addWidget(m_submitBusy, 0, Qt::AlignCenter);
    connect(m_submit, &QPushButton::clicked, this, &PauseDialog::submitTapped);
    buttons->addWidget(m_submit);
    buttons->addStretch(1);
    column->addLayout(buttons);
    setCardContent(content);

    connect(&m_session, &ChangeNotifier::changed, this, &PauseDialog::refresh);
    // A pause or submit that went through leaves the exam: nothing to ask anymore.
    connect(&m_session, &StartTestProveder::sessionEnded, this, &QDialog::accept);
    // The first call hides the spinner, or shows it at once if the dialog opens while a submit is
    // already running.
    refresh();
}

PauseDialog::~PauseDialog() = default;

void PauseDialog::refresh()
{
    // The button is not disabled here, because a desktop tap during a submit still has work to do
    // in submitTapped().
    const bool submitting = m_session.isSubmitting();
    m_submitBusy->setVisible(submitting);
    m_submit->setText(submitting ? QString() : QStringLiteral("Submit"));
}

void PauseDialog::pauseTapped()
{
    // The pointer turns null when the clock is destroyed. Returning here also skips the actions,
    // so nothing goes out for a pause that cannot follow.
    if (!m_clock)
        return;
    if (m_form == Form::Desktop && m_actions)
        m_actions->callFunction();
    // Stays enabled: a second tap sends again.
    m_clock->pause();
}

void PauseDialog::submitTapped()
{
    if (!m_clock)
        return;
    // Read before callFunction(), so the decision rests on the state at the moment of the tap,
    // whatever that call does to the session. With a submit running, a second desktop tap calls
    // the actions again but not submit().
    const bool submitting = m_session.isSubmitting();
    // Desktop: the time goes out on every tap; mobile: nothing at all while a
    // submit is under way.
    if (m_form == Form::Desktop && m_actions)
        m_actions->callFunction();
    if (submitting)
        return;
    m_clock->submit();
}
