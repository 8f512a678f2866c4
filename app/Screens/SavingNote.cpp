#include "SavingNote.h"

#include <QHBoxLayout>
#include <QLabel>

#include "BusyIndicator.h"
#include "ExamActions.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"

SavingNote::SavingNote(ExamActions& actions, bool withText, QWidget* parent)
    : QWidget(parent), m_spinner(new BusyIndicator(this, 18))
{
    setObjectName(QStringLiteral("savingNote"));
    static_cast<BusyIndicator*>(m_spinner)->setColor(Theme::kPrimary);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_spinner);
    if (withText) {
        m_text = new QLabel(QStringLiteral("Saving…"), this);
        m_text->setFont(AppFont::footnote(QFont::Medium));
        m_text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
        row->addWidget(m_text);
    }
    // It takes its room from the bar's free space, so no button moves. The
    // spinner alone keeps its room while hidden: the mobile bar centres its
    // palette button between stretches, which would move it otherwise.
    if (!withText) {
        QSizePolicy policy = sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
    }
    setAccessibleName(QStringLiteral("Saving"));
    connect(&actions, &ExamActions::savingChanged, this, &SavingNote::follow);
    follow(actions.isSaving());
}

SavingNote::~SavingNote() = default;

void SavingNote::follow(bool saving)
{
    setVisible(saving);
}
