#include "MyBottomBarPage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

#include "Constant.h"
#include "Dialogs/ExitAppDialog.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "MessageBar.h"
#include "MobileTabPages.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "State/ExamGate.h"

namespace {

struct Tab
{
    const char* label;
    const char* selectedImage;
    const char* unselectedImage;
};

// For My Prep the image ending in 2 is the selected one.
const std::array<Tab, MobileTabPages::kCount> kTabs = {{
    {"Home", "assets/images/b_home1.png", "assets/images/b_home2.png"},
    {"Learn", "assets/images/b_learn1.png", "assets/images/b_learn2.png"},
    {"Test", "assets/images/m_test1.png", "assets/images/m_test2.png"},
    {"Analyse", "assets/images/m_any1.png", "assets/images/b_any2.png"},
    {"My Prep", "assets/images/m_preparation2.png", "assets/images/m_preparation1.png"},
}};

const QColor kUnselected = Theme::kGrey;

QPixmap tinted(const QString& asset, const QColor& colour, int size)
{
    const QPixmap source = AssetImage::pixmap(asset);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap image(QSize(size, size) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (source.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, size, size), source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(0, 0, size, size), colour);
    return image;
}

// One tab of the bar: reacts to a press with no ripple or highlight.
class TabItem final : public QWidget
{
public:
    TabItem(std::function<void()> tapped, QWidget* parent = nullptr) : QWidget(parent), m_tapped(std::move(tapped))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Tab reaches the items; Space or Enter taps the one in focus.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat() && m_tapped)
            m_tapped();
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

MyBottomBarPage::MyBottomBarPage(LectureProveder& lectures, AllTestListProveder& lists,
                                 AllAnalysisProvider& analysis, MyPrepsProvider& preps, int index, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_lists(lists), m_analysis(analysis), m_preps(preps), m_index(index),
      m_column(new QVBoxLayout(this)), m_body(new QWidget), m_bodyLayout(new QVBoxLayout(m_body)),
      m_bar(new QWidget), m_barLayout(new QHBoxLayout(m_bar))
{
    setObjectName(QStringLiteral("MyBottomBarPage"));
    // The shell takes the focus for its keys (Esc) but is no Tab stop of its
    // own: Tab goes round its pages' controls and the bar's items.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MyBottomBarPage { background: %1; }").arg(Theme::css(Theme::kHomeBackground)));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_body->setObjectName(QStringLiteral("tabBody"));
    m_column->addWidget(m_body, 1);

    m_bar->setObjectName(QStringLiteral("tabBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("#tabBar { background: white; border-top: 1px solid %1; }")
                             .arg(Theme::css(Theme::kDivider)));
    m_bar->setFixedHeight(64);
    // Messages show above the tabs, never over them.
    m_bar->setProperty(MessageBar::kKeepClearProperty, true);
    m_barLayout->setContentsMargins(8, 6, 8, 6);
    m_barLayout->setSpacing(4);
    m_column->addWidget(m_bar);

    // The state starts at 0 and takes the opener's tab before the first build.
    m_selectedIndex = qBound(0, m_index, MobileTabPages::kCount - 1);
    rebuildBar();
}

MyBottomBarPage::~MyBottomBarPage()
{
    returnPage();
}

QWidget* MyBottomBarPage::buildIconWithLabel(const QString& selectedImage, const QString& label, int index,
                                             const QString& unselectedImage)
{
    auto* item = new TabItem([this, index] { onItemTapped(index); });
    item->setObjectName(QStringLiteral("tab%1").arg(index));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto* marker = new QWidget;
    marker->setObjectName(QStringLiteral("marker"));
    auto* markerRow = new QHBoxLayout(marker);
    markerRow->setSpacing(6);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("icon"));
    markerRow->addWidget(icon);
    if (index == m_selectedIndex) {
        marker->setAttribute(Qt::WA_StyledBackground);
        marker->setStyleSheet(
            QStringLiteral("#marker { background: rgba(%1, %2, %3, 0.10); border-radius: %4px; }")
                .arg(Theme::kPrimary.red())
                .arg(Theme::kPrimary.green())
                .arg(Theme::kPrimary.blue())
                .arg(Theme::kRadiusPill));
        markerRow->setContentsMargins(12, 8, 14, 8);
        icon->setPixmap(tinted(selectedImage, Theme::kPrimary, 22));
        auto* text = new QLabel(label);
        text->setObjectName(QStringLiteral("label"));
        text->setStyleSheet(QStringLiteral("font-family: Poppins; color: %1; font-size: %2px; font-weight: 600;")
                                .arg(Theme::css(Theme::kPrimary))
                                .arg(AppFont::kFootnotePx));
        markerRow->addWidget(text);
    } else {
        markerRow->setContentsMargins(8, 8, 8, 8);
        icon->setPixmap(tinted(unselectedImage, kUnselected, 22));
    }
    row->addWidget(marker);
    row->addStretch(1);
    return item;
}

void MyBottomBarPage::rebuildBar()
{
    // An item chosen from the keyboard keeps the focus in the bar, on the new item.
    const bool keyboardInBar = m_bar->isAncestorOf(QApplication::focusWidget());
    // The item tapped is still handling its event: it goes once that is done.
    LayoutTools::clear(m_barLayout, LayoutTools::Removal::LaterDetached);
    for (int i = 0; i < MobileTabPages::kCount; ++i) {
        const Tab& tab = kTabs[static_cast<std::size_t>(i)];
        m_barLayout->addWidget(buildIconWithLabel(QString::fromLatin1(tab.selectedImage),
                                                  QString::fromLatin1(tab.label), i,
                                                  QString::fromLatin1(tab.unselectedImage)),
                               i == m_selectedIndex ? 2 : 1);
    }
    if (keyboardInBar) {
        QWidget* chosen = m_barLayout->itemAt(m_selectedIndex)->widget();
        chosen->show(); // a widget added to a shown bar shows only later
        chosen->setFocus(Qt::TabFocusReason);
    }
}

void MyBottomBarPage::showSelectedPage()
{
    QWidget* page = MobileTabPages::page(m_selectedIndex, window());
    if (!page)
        return;
    if (m_shown && m_shown != page && m_shown->parentWidget() == m_body)
        returnPage();
    // Another shell page may hold it; it moves here while this one shows.
    if (page->parentWidget() != m_body) {
        page->setParent(m_body);
        m_bodyLayout->addWidget(page);
    }
    page->show();
    m_shown = page;
}

void MyBottomBarPage::returnPage()
{
    if (m_shown && m_shown->parentWidget() == m_body) {
        m_bodyLayout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->setParent(MobileTabPages::keeper());
    }
    m_shown = nullptr;
}

void MyBottomBarPage::onItemTapped(int index)
{
    if (index < 0 || index >= MobileTabPages::kCount)
        return;
    // Every tab but Home shows the chosen exam's material.
    if (index != 0 && !ExamGate::admit())
        return;
    m_selectedIndex = index;
    loadTab(index);
    rebuildBar();
    if (isVisible())
        showSelectedPage();
}

void MyBottomBarPage::loadTab(int index)
{
    // Started and not waited for; each state object reports through its own
    // notifications, which the tab pages watch.
    switch (index) {
    case 0: {
        LectureProveder& lectures = m_lectures;
        lectures.loadTodayLecturesData(Constant::examId);
        lectures.loadDemoLecturesData(Constant::examId);
        break;
    }
    case 1: {
        LectureProveder& lectures = m_lectures;
        lectures.loadExamSectionsList(Constant::examId);
        lectures.loadUpcomingLecturesData(Constant::examId);
        break;
    }
    case 2:
        m_lists.loadSectionTestList(5, QStringLiteral("Full Mocks"), 0, Constant::examId);
        break;
    case 3:
        m_analysis.loadData(0, 0);
        break;
    case 4:
        m_preps.loadMyPreps();
        m_preps.loadExamSectionsList();
        m_lectures.loadCounselingSessionData();
        break;
    default:
        break;
    }
}

void MyBottomBarPage::goBack()
{
    if (m_selectedIndex != 0)
        onItemTapped(m_selectedIndex - 1);
    else
        showExitPopup();
}

CardDialog* MyBottomBarPage::showExitPopup()
{
    return ExitAppDialog::open(this);
}

void MyBottomBarPage::keyPressEvent(QKeyEvent* event)
{
    // Esc stands for the system's back request on a desktop keyboard; the
    // shell page itself never closes by it.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MyBottomBarPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showSelectedPage();
    // Back from a page opened over the shell, the control that opened it
    // ("Review test") takes the focus again; the shell itself otherwise.
    QWidget* last = focusWidget();
    if (last && last != this && last->isVisible() && last->isEnabled())
        last->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus();
}
