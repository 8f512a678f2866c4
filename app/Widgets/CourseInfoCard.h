#pragma once

#include <QFrame>

class QLabel;

// The card of the course information pages: a heading, a text with the
// service's phone and website links, and a picture, chosen by the course
// list mode (0: the content is not in the student's package; 1: the
// invitation after a refused live-lecture join).
class CourseInfoCard final : public QFrame
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    CourseInfoCard(Form form, QWidget* parent = nullptr);
    ~CourseInfoCard() override;

    // Shows the texts and the picture of mode (any value but 0 and 1 shows
    // no texts and the course picture).
    void showMode(int mode);
    int mode() const { return m_mode; }

    // The heading, the text with its links as the student reads it, and the
    // picture's asset name, of a mode.
    static QString heading(int mode);
    static QString plainText(int mode);
    static QString picture(int mode);

    // What the links show and open, from the settings: the phone number as
    // written and "tel:" with the number without blanks; the website's host
    // name and its address.
    static QString phoneText();
    static QString phoneLink();
    static QString websiteText();
    static QString websiteLink();

    QLabel* textLabel() const { return m_text; }
    // Opens the link of the anchor "phone" or "website" through the safe opener.
    static void openLink(const QString& anchor);

private:
    Form m_form;
    int m_mode = -1;
    QLabel* m_heading;
    QLabel* m_text;
    QLabel* m_picture;
};
