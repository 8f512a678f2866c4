#include "ReviewLoadStatus.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "AppFont.h"
#include "ElevatedButtonWidget.h"

ReviewLoadStatus::ReviewLoadStatus(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    m_failure = new QWidget(this);
    auto* failureLayout = new QVBoxLayout(m_failure);
    failureLayout->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(failureText(), m_failure);
    message->setObjectName(QStringLiteral("failureText"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(AppFont::lead(QFont::Medium));
    failureLayout->addWidget(message);
    m_empty = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(new emptyContaner(360, m_empty));
    m_stack->addWidget(m_failure);
    m_stack->addWidget(m_empty);
}

ReviewLoadStatus::~ReviewLoadStatus() = default;

QString ReviewLoadStatus::failureText()
{
    return QStringLiteral("The solutions could not be loaded. Please go back and try again.");
}

void ReviewLoadStatus::showFailure()
{
    m_stack->setCurrentWidget(m_failure);
}

void ReviewLoadStatus::showEmpty()
{
    m_stack->setCurrentWidget(m_empty);
}
