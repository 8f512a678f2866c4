#include "DeviceConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Api/WhenDone.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"

DeviceConfirmDialog::DeviceConfirmDialog(LectureProveder& lectures, QWidget* over, std::function<void()> onBound)
    : CardDialog(over->window(), true), m_lectures(lectures), m_over(over), m_onBound(std::move(onBound))
{
    setObjectName(QStringLiteral("DeviceConfirmDialog"));
    auto* content = new QWidget;
    content->setMaximumWidth(460);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 14);
    auto* title = new QLabel(QStringLiteral("Are you sure you want to view lecture in this device?"));
    title->setObjectName(QStringLiteral("confirmTitle"));
    title->setWordWrap(true);
    title->setFont(AppFont::title(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    auto* text = new QLabel(QStringLiteral("Note: you will not be able to view lectures in another device."));
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    text->setFont(AppFont::body());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextSecondary)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QPushButton(QStringLiteral("No"));
    auto* yes = new QPushButton(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("confirmNo"));
    yes->setObjectName(QStringLiteral("confirmYes"));
    for (QPushButton* button : {no, yes}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(AppFont::bodyLarge(QFont::DemiBold));
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; padding: 6px 14px; }").arg(Theme::css(Theme::kPrimary)));
        buttons->addWidget(button);
    }
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(text);
    column->addSpacing(12);
    column->addLayout(buttons);
    setCardContent(content);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(yes, &QPushButton::clicked, this, &DeviceConfirmDialog::confirm);
}

DeviceConfirmDialog::~DeviceConfirmDialog() = default;

DeviceConfirmDialog* DeviceConfirmDialog::ask(LectureProveder& lectures, QWidget* over,
                                              std::function<void()> onBound)
{
    auto* dialog = new DeviceConfirmDialog(lectures, over, std::move(onBound));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void DeviceConfirmDialog::confirm()
{
    if (m_asking)
        return;
    m_asking = true;
    // The dialog closes when the binding ends; the page it was opened over
    // opens the video.
    QObject* context = m_over ? static_cast<QObject*>(m_over) : &m_lectures;
    Api::whenDone(context, m_lectures.accessLectures(this), [onBound = m_onBound](bool bound) {
        if (bound && onBound)
            onBound();
    });
}
