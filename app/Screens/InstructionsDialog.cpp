/*
 * Shows the shared instructions body in a scrolling sheet and keeps it in step with the session.
 * The session's change signal leads to refresh, which reads the current test again, while showing
 * or resizing the dialog leads to fitSheet, which measures the window behind it. The session is
 * held by reference and has to outlive the dialog.
 */
#include "InstructionsDialog.h"

#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>

#include "InstructionsBody.h"
#include "Kit/Theme.h"
#include "Provider/StartTestProvider.h"

namespace {

// The sheet leaves this much of the window showing around it.
constexpr int kInset = 24;

} // namespace

InstructionsDialog::InstructionsDialog(StartTestProveder& session, QWidget* window)
    : CardDialog(window, false), m_session(session), m_sheet(new QScrollArea),
      m_body(new InstructionsBody(InstructionsBody::Form::Dialog))
{
    setObjectName(QStringLiteral("InstructionsDialog"));
    setCardRadius(6);
    layout()->setContentsMargins(kInset, kInset, kInset, kInset);
    auto* scroll = static_cast<QScrollArea*>(m_sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("white")));
    scroll->setWidget(m_body);
    setCardContent(m_sheet);
    connect(m_body, &InstructionsBody::closeRequested, this, &QDialog::accept);
    connect(&m_session, &ChangeNotifier::changed, this, &InstructionsDialog::refresh);
    // The signal reports later changes only, so the first fill is done by hand.
    refresh();
    fitSheet();
}

InstructionsDialog::~InstructionsDialog() = default;

void InstructionsDialog::refresh()
{
    // The row chosen on the instruction screen, not the session's test record.
    m_body->setTest(m_session.session().currentTest());
}

void InstructionsDialog::fitSheet()
{
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room = over ? over->size() : QSize(1280, 720);
    // A window of 1280 by 720 gives a card of 1232 by 672. The floor of 200 keeps the size usable
    // in a very small window.
    card()->setFixedSize(qMax(200, room.width() - 2 * kInset), qMax(200, room.height() - 2 * kInset));
}

void InstructionsDialog::showEvent(QShowEvent* event)
{
    fitSheet();
    CardDialog::showEvent(event);
}

void InstructionsDialog::resizeEvent(QResizeEvent* event)
{
    fitSheet();
    CardDialog::resizeEvent(event);
}

void InstructionsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepting gives Esc the same result as the close icon, where QDialog's own handling
        // would reject.
        accept();
        return;
    }
    CardDialog::keyPressEvent(event);
}
