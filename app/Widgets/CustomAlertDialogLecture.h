#pragma once

#include <functional>

#include "CardDialog.h"

// A picture-and-text notice with one "OKAY" button, which closes the notice
// and then runs onOkay. A tap beside it closes it without running onOkay.
class CustomAlertDialogLecture final : public CardDialog
{
    Q_OBJECT
public:
    CustomAlertDialogLecture(QWidget* over, const QString& imageAsset, const QString& noticeMessage,
                             const QString& closingLine, const QString& noticeTitle, std::function<void()> onOkay);
    ~CustomAlertDialogLecture() override;

    // The notices of the syllabus lists, opened over a page.
    static CustomAlertDialogLecture* holdOn(QWidget* over);
    static CustomAlertDialogLecture* headsUp(QWidget* over);

private:
    std::function<void()> m_onOkay;
};
