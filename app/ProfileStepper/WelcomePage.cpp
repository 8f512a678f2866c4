/*
 * Builds a vertically centred column of picture, heading, rich text and button, and scales all
 * four with the page's width. The constructor creates the widgets and applies a first scale; after
 * that resizeEvent() passes the new width to scaleTo(), which sets fonts, picture and button size.
 * A click on the button goes out as startRequested().
 */
#include "ProfileStepper/WelcomePage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"

namespace {

// Escapes the text but not the style, so a style must not contain double quotes. Both go in with a
// single arg() call, so a %1 inside the text is not taken for a placeholder.
QString run(const QString& text, const QString& style = QString())
{
    const QString escaped = text.toHtmlEscaped();
    return style.isEmpty() ? escaped : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped);
}

// The product is truncated before clamping: 480 * 0.42 = 201.6 gives 201, while a width of 200
// gives 84 and is raised to the low limit of 120.
int scaled(int width, qreal factor, int low, int high)
{
    return std::clamp(int(width * factor), low, high);
}

} // namespace

WelcomePage::WelcomePage(QWidget* parent)
    : QWidget(parent), m_image(new QLabel(this)),
      m_heading(new QLabel(QStringLiteral("👋 Welcome to Vantrel!"), this)), m_paragraph(new QLabel(this)),
      m_start(ProfileForm::primaryButton(QStringLiteral("START"), this))
{
    setObjectName(QStringLiteral("WelcomePage"));
    m_image->setObjectName(QStringLiteral("welcomeImage"));
    m_image->setAlignment(Qt::AlignCenter);
    m_heading->setObjectName(QStringLiteral("welcomeHeading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    m_paragraph->setObjectName(QStringLiteral("welcomeParagraph"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setAlignment(Qt::AlignCenter);
    m_paragraph->setWordWrap(true);
    m_start->setObjectName(QStringLiteral("start"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 12);
    layout->setSpacing(14);
    layout->addStretch();
    layout->addWidget(m_image);
    layout->addWidget(m_heading);
    layout->addWidget(m_paragraph);
    layout->addSpacing(4);
    layout->addWidget(m_start, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(m_start, &QPushButton::clicked, this, &WelcomePage::startRequested);
    scaleTo(480);
}

WelcomePage::~WelcomePage() = default;

// Only the line height is in the markup, not the text size: 13 gives 20.8, rounded to 21. The
// label's font has to be set to the same size, and the text rebuilt whenever that size changes.
QString WelcomePage::paragraphHtml(int pixelSize)
{
    const QString breaks = QStringLiteral("<br><br>");
    return QStringLiteral("<div style=\"color:%1; line-height:%2px;\">")
               .arg(Theme::css(Theme::kBlack))
               .arg(qRound(pixelSize * 1.6)) +
           run(QStringLiteral("Tell us a bit about you - "), QStringLiteral("font-weight:700")) +
           run(QStringLiteral("so we can do a lot more for you!")) + breaks +
           run(QStringLiteral("Answer the following questions to help us give you the perfect guidance, a smarter "
                              "prep, and to boost your chances of getting into your dream B-school. 🎯")) +
           breaks +
           run(QStringLiteral("Let’s make this journey awesome together! 🔥"), QStringLiteral("font-weight:600")) +
           breaks +
           run(QStringLiteral("P.S. This data will help us personalise your prep plan."),
               QStringLiteral("font-style:italic; color:%1").arg(Theme::css(Theme::kGreyDark))) +
           QStringLiteral("</div>");
}

void WelcomePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scaleTo(width());
}

void WelcomePage::scaleTo(int width)
{
    // Changing fonts and sizes can start another layout pass; with the width already stored, a
    // pass that keeps it stops here, as does a change of height alone.
    if (width == m_scaledWidth)
        return;
    m_scaledWidth = width;
    const int imageWidth = scaled(width, 0.42, 120, 260);
    const QPixmap picture = AssetImage::pixmap(QStringLiteral("assets/images/verify.png"));
    // Scaled from the asset each time, not from the label's current pixmap, so repeated resizing
    // does not add blur.
    if (!picture.isNull())
        m_image->setPixmap(picture.scaledToWidth(imageWidth, Qt::SmoothTransformation));
    m_heading->setFont(AppFont::poppins(scaled(width, 0.05, 17, 26), QFont::Bold));
    const int textSize = scaled(width, 0.028, 12, 15);
    m_paragraph->setFont(AppFont::poppins(textSize));
    m_paragraph->setText(paragraphHtml(textSize));
    m_start->setFont(AppFont::poppins(scaled(width, 0.03, 13, 16), QFont::Medium));
    m_start->setFixedSize(scaled(width, 0.32, 120, 200), scaled(width, 0.08, 38, 46));
}
