/*
 * Holds back the closing of a window while the test session still has unsent answers. The
 * session's changed signal keeps the count in the text current, and m_waiting decides between the
 * warning and the "sending" note. Both ways out, "Close anyway" and a successful wait, accept the
 * dialog first and then emit closeAllowed(), which tells the listener that the window may go.
 */
#include "UnsentAnswersDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/StartTestProvider.h"

UnsentAnswersDialog::UnsentAnswersDialog(QWidget* window, StartTestProveder& session)
    : CardDialog(window, true), m_session(session)
{
    setObjectName(QStringLiteral("UnsentAnswersDialog"));
    setCardRadius(14);
    auto* content = new QWidget;
    content->setFixedWidth(400);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setFont(AppFont::title(QFont::Bold));
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    column->addWidget(m_message);
    m_note = new QLabel(content);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    m_note->setFont(AppFont::body());
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextQuiet)));
    column->addWidget(m_note);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Close anyway"), content);
    m_close->setObjectName(QStringLiteral("closeAnyway"));
    m_close->setFlat(true);
    m_close->setFont(AppFont::bodyLarge(QFont::Medium));
    m_close->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px; }")
                               .arg(Theme::css(Theme::kTextQuiet)));
    connect(m_close, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT closeAllowed();
    });
    actions->addWidget(m_close);
    m_wait = new QPushButton(QStringLiteral("Wait"), content);
    m_wait->setObjectName(QStringLiteral("wait"));
    m_wait->setDefault(true);
    m_wait->setFont(AppFont::bodyLarge(QFont::DemiBold));
    // The two-string arg() fills %1 and %2 in one go, and the next arg() takes the lowest marker
    // left, %3, for the radius.
    m_wait->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %3px; padding: 6px 22px; }"
                                         " QPushButton:disabled { background: %2; }")
                              .arg(Theme::css(Theme::kAccent), Theme::css(Theme::kAccentDisabled))
                              .arg(Theme::kRadiusDialogButton));
    connect(m_wait, &QPushButton::clicked, this, &UnsentAnswersDialog::waitForAnswers);
    actions->addWidget(m_wait);
    column->addLayout(actions);
    setCardContent(content);

    connect(&m_session, &ChangeNotifier::changed, this, &UnsentAnswersDialog::refresh);
    refresh();
}

UnsentAnswersDialog::~UnsentAnswersDialog() = default;

// Only exactly 1 gets the singular; 0 would read "0 answers are not saved yet", which refresh()
// avoids by its lower bound.
QString UnsentAnswersDialog::text(int count)
{
    return count == 1 ? QStringLiteral("1 answer is not saved yet")
                      : QStringLiteral("%1 answers are not saved yet").arg(count);
}

void UnsentAnswersDialog::refresh()
{
    // The count can fall to 0 while the dialog is still open, for instance just before the send
    // reports back. The bound keeps the text at "1 answer" for that moment: counts of 3, 1 and 0
    // show 3, 1 and 1.
    const int count = std::max(1, m_session.unsentAnswerCount());
    m_message->setText(text(count));
    if (m_waiting)
        m_note->setText(count == 1 ? QStringLiteral("Sending it now…") : QStringLiteral("Sending them now…"));
    else if (count == 1)
        m_note->setText(QStringLiteral("If you close now, it is lost. Wait, and the window closes "
                                       "once it has reached the server."));
    else
        m_note->setText(QStringLiteral("If you close now, they are lost. Wait, and the window closes "
                                       "once they have reached the server."));
    // Only "Wait" is disabled during a send; "Close anyway" stays usable, so a slow server cannot
    // trap the user.
    m_wait->setEnabled(!m_waiting);
}

void UnsentAnswersDialog::waitForAnswers()
{
    if (m_waiting)
        return;
    // Set before refresh(), which reads it to show the "sending" note and to disable the button.
    m_waiting = true;
    refresh();
    // Passing this as the context ties the continuation to the dialog, whose members it uses, and
    // to the dialog's thread.
    m_session.sendUnsentAnswers().then(this, [this](bool allSent) {
        // Cleared first, so that after a failure refresh() enables "Wait" for another try.
        m_waiting = false;
        if (allSent) {
            accept();
            Q_EMIT closeAllowed();
            return;
        }
        refresh();
        // Must follow refresh(), which writes the note itself and would replace this text. A later
        // changed signal does replace it with the usual warning.
        m_note->setText(QStringLiteral("The server cannot be reached yet. Wait again once you are back online, "
                                       "or close anyway."));
    });
}
