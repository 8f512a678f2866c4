#pragma once

#include <QString>

#include "CardDialog.h"

// The explanation dialog of the A/B/C categories. It shares its name with
// the lecture video dialog, hence the namespace of the demo page it lives with.
namespace DesktopLectuerAnalyis {

class CustomAlertDialog final : public CardDialog
{
    Q_OBJECT
public:
    CustomAlertDialog(QWidget* window, const QString& imagePath, const QString& text, const QString& tagline,
                      const QString& title);
    ~CustomAlertDialog() override;

    const QString& imagePath() const { return m_imagePath; }
    const QString& text() const { return m_text; }
    const QString& tagline() const { return m_tagline; }
    const QString& title() const { return m_title; }

    struct Explanation
    {
        QString imagePath;
        QString title;
        QString text;
        QString tagline;
    };
    // "A" and "B" give their categories; any other letter gives C.
    static Explanation explanation(QChar category);
    // Opens the category's dialog over window (open(), deleted on close).
    static CustomAlertDialog* openFor(QWidget* window, QChar category);

private:
    QString m_imagePath;
    QString m_text;
    QString m_tagline;
    QString m_title;
};

} // namespace DesktopLectuerAnalyis
