/*
 * Stacks the side panel of a test: the user's avatar and name in the desktop form, the legend, the
 * section's name and the scrolling question palette. The constructor builds the fixed parts;
 * showSession then copies the state of a session into them and keeps no reference to it, so it has
 * to be called again after the session changes. Clicks travel the other way, from the palette
 * through the panel's own tileClicked signal.
 */
#include "PalettePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PaletteLegend.h"
#include "Provider/StartTestProvider.h"
#include "QuestionPalette.h"
#include "Widgets/ProfileContainer.h"

// These widgets start without a parent. The body gives each one an owner, by setParent or, for the
// palette, through the layout of the scroll area's holder, and Qt's parent chain then deletes
// them.
PalettePanel::PalettePanel(Form form, QWidget* parent)
    : QWidget(parent), m_legend(new PaletteLegend), m_section(new QLabel), m_palette(new QuestionPalette),
      m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("PalettePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    if (form == Form::Desktop) {
        auto* who = new QHBoxLayout;
        who->setSpacing(10);
        auto* avatar = new ProfileContainer(15, 35, 35, this);
        avatar->setObjectName(QStringLiteral("avatar"));
        who->addWidget(avatar);
        auto* name = new QLabel(Constant::firstName, this);
        name->setObjectName(QStringLiteral("firstName"));
        name->setFont(AppFont::bodyLarge(QFont::Bold));
        name->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
        who->addWidget(name, 1);
        column->addLayout(who);
    }
    m_legend->setParent(this);
    column->addWidget(m_legend);

    m_section->setParent(this);
    m_section->setObjectName(QStringLiteral("sectionBox"));
    m_section->setFont(AppFont::body(QFont::DemiBold));
    m_section->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: %3px;"
                                            " padding: 6px 10px; background: white; }")
                                 .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kFieldBorder))
                                 .arg(Theme::kRadiusSmall));
    // An explicit minimum overrides the label's size hint, so a long section name cannot force the
    // panel wider.
    m_section->setMinimumWidth(1);
    m_section->hide();
    column->addWidget(m_section);

    auto* choose = new QLabel(QStringLiteral("Choose a Question:"), this);
    choose->setFont(AppFont::body(QFont::DemiBold));
    choose->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    column->addWidget(choose);

    m_scroll->setParent(this);
    m_scroll->setObjectName(QStringLiteral("paletteScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's width, and with the horizontal bar off, the palette has to
    // fit its tiles into that width.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    // The palette itself is the Tab stop; it scrolls its tiles into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 4, 0, 4);
    holderColumn->addWidget(m_palette);
    // Takes up spare height, so a short palette stays at the top.
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    column->addWidget(m_scroll, 1);

    connect(m_palette, &QuestionPalette::tileClicked, this, &PalettePanel::tileClicked);
}

PalettePanel::~PalettePanel() = default;

void PalettePanel::showSession(const StartTestProveder& session, const std::optional<QString>& sectionName)
{
    // The order must be the legend's: not answered, answered, not viewed, marked, answered and
    // marked. The numbers come from the session's own lists, not from the looks computed below.
    m_legend->setCounts({int(session.session().palette().notAnsweredIds().size()),
                         int(session.session().palette().answeredIds().size()),
                         int(session.session().palette().notViewedIds().size()),
                         int(session.session().palette().markedIds().size()),
                         int(session.session().palette().answeredMarkedIds().size())});
    m_section->setVisible(sectionName.has_value());
    if (sectionName) {
        // Padding and border take 22 of the label's width, and 24 are subtracted. The floor of 40
        // covers a label still narrow or not laid out: a width of 50 would leave 26, so 40 is
        // used. The tooltip carries the name without this shortening.
        const QString elided = m_section->fontMetrics().elidedText(
            ServiceText::clamp(*sectionName), Qt::ElideRight, qMax(40, m_section->width() - 24));
        if (m_section->text() != elided)
            m_section->setText(elided);
        m_section->setToolTip(ServiceText::clamp(*sectionName));
    }
    QList<PaletteCell::Look> looks;
    const auto& rows = session.session().answers();
    // The questions set the number of tiles, not the answer rows. With 10 questions and 7 rows the
    // last three tiles are drawn as Unvisited, and rows beyond the questions are ignored.
    const int count = int(session.session().questions().size());
    looks.reserve(count);
    for (int i = 0; i < count; ++i)
        looks.append(i < rows.size() ? PaletteCell::lookOf(rows.at(i)) : PaletteCell::Look::Unvisited);
    m_palette->setLooks(looks);
    // Set after the looks, so the index refers to the tile list just handed over.
    m_palette->setCurrentIndex(session.session().currentIndex());
}
