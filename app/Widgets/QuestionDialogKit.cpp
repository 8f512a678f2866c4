#include "QuestionDialogKit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PillButton.h"
#include "ReviewColors.h"
#include "ReviewExplanationPanel.h"
#include "ReviewIcons.h"
#include "ReviewOverlay.h"

namespace QuestionDialogKit {

void setPanelMargins(QVBoxLayout* layout)
{
    layout->setContentsMargins(20, 14, 14, 14);
    layout->setSpacing(8);
}

QHBoxLayout* header(const QString& title, const QString& titleName, const QString& closeName, QWidget* parent,
                    QWidget** close)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(title, parent);
    label->setObjectName(titleName);
    label->setFont(AppFont::title(QFont::DemiBold));
    row->addWidget(label, 1);
    auto* cross = new PillButton(parent);
    cross->setObjectName(closeName);
    cross->setShape(PillButton::Shape::Circle);
    cross->setPaintedIcon(PaintedIcon::Kind::Cross, Theme::kTextNotice, 18);
    cross->setHeight(36);
    cross->setAccessibleName(QStringLiteral("Close"));
    row->addWidget(cross);
    if (close)
        *close = cross;
    return row;
}

QScrollArea* scrollingBody(QWidget* parent, QVBoxLayout** column)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("questionBody"));
    body->setStyleSheet(QStringLiteral("#questionBody{background:white;}"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 6, 8, 6);
    layout->setSpacing(10);
    scroll->setWidget(body);
    if (column)
        *column = layout;
    return scroll;
}

HtmlView* richText(const QString& html, int pixelSize, QWidget* parent)
{
    auto* view = new HtmlView(parent);
    view->setFont(AppFont::poppins(pixelSize));
    view->setBaseTextSize(pixelSize);
    view->setFragment(html);
    view->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
    return view;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kRule)));
    return line;
}

QFrame* option(const QString& html, const QColor& frameColour, const QColor& iconColour, const QString& name,
               QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1{border:2px solid %2;border-radius:%3px;background:white;}")
                             .arg(name, frameColour.name(QColor::HexArgb))
                             .arg(Theme::kRadiusBox));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 6, 12, 6);
    auto* icon = new QLabel(frame);
    icon->setStyleSheet(QStringLiteral("border:none;"));
    icon->setPixmap(
        ReviewIcons::pixmap(ReviewIcons::Kind::CheckCircle, 22, iconColour, frame->devicePixelRatioF()));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* text = richText(html, kOptionSize, frame);
    text->setObjectName(QStringLiteral("optionText"));
    line->addWidget(text, 1);
    return frame;
}

QPushButton* solutionButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::footnote(QFont::Medium));
    button->setFixedHeight(34);
    const QString orange = ReviewColors::kOrange.name();
    button->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                                         "border-radius:%3px;padding:0 16px;}"
                                         "QPushButton:pressed{background:%2;}")
                              .arg(orange, Theme::css(Theme::kAccentTint))
                              .arg(button->height() / 2));
    return button;
}

ReviewOverlay* openExplanation(QWidget* host, const QString& explanation, int width)
{
    auto* overlay = new ReviewOverlay(host, ReviewOverlay::Edge::Right, width);
    auto* panel = new ReviewExplanationPanel(explanation);
    QObject::connect(panel, &ReviewExplanationPanel::closeRequested, overlay, &QWidget::close);
    overlay->setPanel(panel);
    overlay->open();
    return overlay;
}

} // namespace QuestionDialogKit
