/*
 * Builds a dialog that explains one of three categories with a picture, a heading, a wrapped text,
 * an optional closing line and one button. openFor turns a letter into an Explanation, feeds its
 * four strings to the constructor and shows the result without waiting for it to close. The
 * constructor lays out the widgets once from its parameters, while the members keep the same
 * strings for the accessors. Whether the closing line appears is decided by the heading's first
 * letter, so the wording of the titles is part of the logic.
 */
#include "Widgets/AbcExplanationDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"

namespace DesktopLectuerAnalyis {

// The comparison is case-sensitive: 'A' and 'B' have their own branches, while 'a', 'b' or a null
// QChar end up with the C text.
CustomAlertDialog::Explanation CustomAlertDialog::explanation(QChar category)
{
    if (category == QLatin1Char('A')) {
        // The values fill the struct by position: imagePath, title, text, tagline. All four are
        // QStrings, so the compiler would not notice two of them swapped.
        return {
            QStringLiteral("assets/images/Group2.png"), QStringLiteral("A: 'A'BSOLUTE STAR.."),
            QStringLiteral("That's what YOU are at these topics! The topics which feature here regularly are the "
                           "ones you should target first since you are THE BEST at them. Boost your speed in "
                           "these topics by learning the fast tricks we teach in Vantrel lectures."),
            QStringLiteral("These are your best weapons to score a 99%ile.")};
    }
    if (category == QLatin1Char('B')) {
        return {
            QStringLiteral("assets/images/Group3.png"), QStringLiteral("B: 'B'E CAREFUL.."),
            QStringLiteral("'B'E CAREFUL... YOU'RE SLIPPING. These are the topics in which your performance was "
                           "less than ideal. You took too much time to solve them and didn't have the best "
                           "accuracy in them either. So these need more polishing. Study the tricks we teach at "
                           "Vantrel to be able to push these topics in the A category. Understand, these are not "
                           "a lost case... they are literally opportunities shouting out loud..."),
            QStringLiteral("Please utilize us and embrace greatness.")};
    }
    // The tagline is left empty here, and the constructor makes no label for it because this title
    // starts with 'C'.
    return {
        QStringLiteral("assets/images/Group4.png"), QStringLiteral("C: 'C'AREFUL HERE.."),
        QStringLiteral("These are the questions in which you took so much time that they ate up the time from "
                       "other questions. Solving these will hurt your result more than helping it. Your "
                       "preparation in these topics is very weak at the moment. The best way to solve this issue "
                       "is learning their basics from Vantrel lectures and pushing them in the B or A category. "
                       "The topics which feature in this section regularly, despite working on them, are the "
                       "ones that you should avoid in the exam since you are better off solving questions from "
                       "the other two categories"),
        QString()};
}

CustomAlertDialog::CustomAlertDialog(QWidget* window, const QString& imagePath, const QString& text,
                                     const QString& tagline, const QString& title)
    : CardDialog(window, true), m_imagePath(imagePath), m_text(text), m_tagline(tagline), m_title(title)
{
    // Built without a parent, filled below and handed to setCardContent as the last step. The
    // width has a floor of 280: a window 1000 wide gives 600, one 400 wide would give 240 and gets
    // 280. Without a window no width is fixed.
    auto* content = new QWidget;
    // 20% of the window's width stays free on either side.
    if (window)
        content->setFixedWidth(qMax(280, window->width() * 6 / 10));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* picture = new QLabel(content);
    picture->setObjectName(QStringLiteral("explanationPicture"));
    const QPixmap image = AssetImage::pixmap(imagePath);
    // A null pixmap leaves the label empty. Otherwise the height becomes 120 and the width follows
    // in proportion, so 400 x 300 turns into 160 x 120.
    if (!image.isNull())
        picture->setPixmap(image.scaledToHeight(120, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("explanationTitle"));
    heading->setFont(AppFont::title(QFont::Bold));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* body = new QLabel(text, content);
    body->setObjectName(QStringLiteral("explanationText"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    body->setFont(AppFont::body());
    column->addWidget(body);
    // Tests the title, not the category, so a dialog constructed directly with a title starting
    // with 'C' drops its tagline too. The accessor still returns the string.
    if (!title.startsWith(QLatin1Char('C'))) {
        auto* line = new QLabel(tagline, content);
        line->setObjectName(QStringLiteral("explanationTagline"));
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignCenter);
        line->setFont(AppFont::body(QFont::DemiBold));
        column->addWidget(line);
    }
    auto* okay = new QPushButton(QStringLiteral("OKAY"), content);
    okay->setObjectName(QStringLiteral("okayButton"));
    okay->setCursor(Qt::PointingHandCursor);
    okay->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:%2px;"
                                       "padding:8px 28px;font-weight:600;}")
                            .arg(Theme::css(Theme::kPrimary))
                            .arg(Theme::kRadiusDialogButton));
    // accept() ends the dialog, and one made by openFor is deleted with it.
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(okay, 0, Qt::AlignHCenter);
    setCardContent(content);
}

CustomAlertDialog::~CustomAlertDialog() = default;

CustomAlertDialog* CustomAlertDialog::openFor(QWidget* window, QChar category)
{
    const Explanation e = explanation(category);
    // The constructor takes text and tagline before title, unlike the order of the Explanation
    // fields.
    auto* dialog = new CustomAlertDialog(window, e.imagePath, e.text, e.tagline, e.title);
    // The dialog must live on the heap for this attribute. open() returns at once, so the returned
    // pointer is good only until the dialog closes; a caller that keeps it longer needs a
    // QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace DesktopLectuerAnalyis
