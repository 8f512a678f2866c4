#include "CustomAlertDialogLecture.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"

CustomAlertDialogLecture::CustomAlertDialogLecture(QWidget* over, const QString& imageAsset,
                                                   const QString& noticeMessage, const QString& closingLine,
                                                   const QString& noticeTitle, std::function<void()> onOkay)
    : CardDialog(over->window(), true), m_onOkay(std::move(onOkay))
{
    setObjectName(QStringLiteral("CustomAlertDialogLecture"));
    auto* content = new QWidget;
    // 30 % of the window's width stays free on each side.
    content->setFixedWidth(qMax(280, int(over->window()->width() * 0.4)));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 18);
    column->setSpacing(0);
    auto* picture = new QLabel;
    const QPixmap image = AssetImage::pixmap(imageAsset);
    if (!image.isNull())
        picture->setPixmap(image.scaledToHeight(qMin(140, image.height()), Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addSpacing(20);
    auto* title = new QLabel(noticeTitle);
    title->setObjectName(QStringLiteral("noticeTitle"));
    title->setFont(AppFont::headline(QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(10);
    auto* message = new QLabel(noticeMessage);
    message->setObjectName(QStringLiteral("noticeMessage"));
    message->setFont(AppFont::lead());
    message->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextFaint)));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addSpacing(20);
    auto* closing = new QLabel(closingLine);
    closing->setObjectName(QStringLiteral("closingLine"));
    closing->setFont(AppFont::lead(QFont::Bold));
    closing->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    closing->setAlignment(Qt::AlignCenter);
    column->addWidget(closing);
    column->addSpacing(16);
    auto* okay = new QPushButton(QStringLiteral("OKAY"));
    okay->setObjectName(QStringLiteral("noticeOkay"));
    okay->setCursor(Qt::PointingHandCursor);
    okay->setFont(AppFont::body(QFont::DemiBold));
    okay->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       " border-radius: %2px; padding: 8px 28px; }")
                            .arg(Theme::css(Theme::kAccent))
                            .arg(Theme::kRadiusPanel));
    column->addWidget(okay, 0, Qt::AlignHCenter);
    setCardContent(content);
    connect(okay, &QPushButton::clicked, this, [this] {
        auto onOkay = m_onOkay;
        accept();
        if (onOkay)
            onOkay();
    });
}

CustomAlertDialogLecture::~CustomAlertDialogLecture() = default;

CustomAlertDialogLecture* CustomAlertDialogLecture::holdOn(QWidget* over)
{
    auto* dialog = new CustomAlertDialogLecture(
        over, QStringLiteral("assets/images/v3.png"),
        QStringLiteral("Kindly attempt the basic test before you proceed onto the Advanced test. "),
        QStringLiteral("Challenge accepted?"), QStringLiteral("Hold on.."), [] {});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

CustomAlertDialogLecture* CustomAlertDialogLecture::headsUp(QWidget* over)
{
    auto* dialog = new CustomAlertDialogLecture(
        over, QStringLiteral("assets/images/v4.png"),
        QStringLiteral("To get the best benefit from this test we recommend you learn the best ways to solve this "
                       "topic from the Vantrel lecture. "),
        QStringLiteral("Best of Luck!"), QStringLiteral("Heads Up!"), [] {});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
