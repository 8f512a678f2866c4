/*
 * Builds a small widget tree for a failed load, a wrapped message above a button, and ties the
 * button's click to the callback the caller hands in.
 */
#include "LoadFailedState.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "Theme.h"

namespace LoadFailedState {

QWidget* make(const QString& text, std::function<void()> retry)
{
    // Made without a parent, so the caller has to place it under one or delete it; the label and
    // the button go with it.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("loadFailed"));
    auto* column = new QVBoxLayout(box);
    // Centred by stretches, not by the layout's alignment: the text keeps the
    // whole width to wrap in, and the box asks for the height it then needs.
    column->addStretch(1);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("loadFailedText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppFont::body());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kErrorDark)));
    column->addWidget(label);
    auto* button = new QPushButton(QStringLiteral("Retry"), box);
    button->setObjectName(QStringLiteral("retry"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::body(QFont::DemiBold));
    // The two-string arg fills %1 and %2 in one pass, and the next arg takes %3, the lowest number
    // left.
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                         " border-radius: %3px; padding: 6px 20px; }"
                                         "QPushButton:focus { border: 2px solid %2; }")
                              .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kAccent))
                              .arg(Theme::kRadiusButton));
    // With box as the context the connection ends when box does. The callback must not be empty:
    // calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace LoadFailedState
