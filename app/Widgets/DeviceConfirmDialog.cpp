#include "DeviceConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "Api/WhenDone.h"
#include "BusyIndicator.h"
#include "Kit/AppFont.h"
#include "Kit/ConfirmDialog.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"

DeviceConfirmDialog::DeviceConfirmDialog(LectureProveder& lectures, QWidget* over, std::function<void()> onBound)
    : CardDialog(over->window(), true), m_lectures(lectures), m_over(over), m_onBound(std::move(onBound))
{
    setObjectName(QStringLiteral("DeviceConfirmDialog"));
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
    ConfirmDialog::Look look;
    look.buttons = ConfirmDialog::Buttons::DemiBold;
    look.bottomMargin = 14;
    look.maximumWidth = 460;
    const ConfirmDialog::Parts parts = ConfirmDialog::fill(this, QStringLiteral("confirm"), title, text, look);
    connect(parts.yes, &QPushButton::clicked, this, &DeviceConfirmDialog::confirm);
    m_yes = parts.yes;
    m_no = parts.no;
    m_busy = new BusyIndicator(nullptr, 22);
    m_busy->setObjectName(QStringLiteral("confirmBusy"));
    m_busy->hide();
    for (QHBoxLayout* row : card()->findChildren<QHBoxLayout*>()) {
        if (const int at = row->indexOf(m_yes); at >= 0) {
            row->insertWidget(at, m_busy, 0, Qt::AlignVCenter);
            break;
        }
    }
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
    m_no->setEnabled(false);
    m_yes->hide();
    m_busy->show();
    // The dialog closes when the binding ends; the page it was opened over
    // opens the video.
    QObject* context = m_over ? static_cast<QObject*>(m_over) : &m_lectures;
    Api::whenDone(context, m_lectures.accessLectures(this), [onBound = m_onBound](bool bound) {
        if (bound && onBound)
            onBound();
    });
}
