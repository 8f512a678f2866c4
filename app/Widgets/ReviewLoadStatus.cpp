/*
 * Stacks two failure panels and an empty state, of which one is visible at a time. The show
 * methods only switch the stack; Retry on either failure panel ends in the same retryRequested()
 * signal, and loading again is left to the listener.
 */
#include "ReviewLoadStatus.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "ElevatedButtonWidget.h"
#include "LoadFailurePanel.h"

ReviewLoadStatus::ReviewLoadStatus(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    const auto retry = [this] { Q_EMIT retryRequested(); };
    m_failure = new LoadFailurePanel(failureText(), retry, {}, this);
    m_sectionsFailure = new LoadFailurePanel(sectionsFailureText(), retry, {}, this);
    m_sectionsFailure->setObjectName(QStringLiteral("sectionsFailure"));
    m_empty = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(new emptyContaner(360, m_empty));
    // The first widget added becomes the current one, so this panel shows until a show method
    // picks another.
    m_stack->addWidget(m_failure);
    m_stack->addWidget(m_sectionsFailure);
    m_stack->addWidget(m_empty);
}

ReviewLoadStatus::~ReviewLoadStatus() = default;

QString ReviewLoadStatus::failureText()
{
    return QStringLiteral("The solutions could not be loaded.");
}

QString ReviewLoadStatus::sectionsFailureText()
{
    return QStringLiteral("The sections of this test could not be loaded.");
}

void ReviewLoadStatus::showFailure()
{
    m_stack->setCurrentWidget(m_failure);
}

void ReviewLoadStatus::showSectionsFailure()
{
    m_stack->setCurrentWidget(m_sectionsFailure);
}

void ReviewLoadStatus::showEmpty()
{
    m_stack->setCurrentWidget(m_empty);
}
