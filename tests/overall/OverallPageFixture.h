#pragma once

// The fixture the overall analysis page tests share: a page of either form at
// its window size, loaded from the stand-in service.
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "DesktopScreen/DeskTopView/DesktopAnalyzeScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectuerAnalyis.h"
#include "OverallFixture.h"
#include "PageNavigator.h"
#include "Provider/MenueProveder.h"
#include "Screens/AnalyzeScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/OverallAnalysisKit.h"
#include "TestSupport.h"
#include "Widgets/AbcCards.h"
#include "Widgets/AbcExplanationDialog.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/LoadFailurePanel.h"

using AllAnalysisModelData::ExamWiseStats;
using Face = OverallAnalysisPage::Face;

namespace {

inline QPushButton* chip(QWidget* root, const QString& text)
{
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

inline QString chosenChip(QWidget* root, const char* strip)
{
    auto* area = root->findChild<QScrollArea*>(QLatin1String(strip));
    auto* chosen = area ? area->findChild<QPushButton*>(QStringLiteral("chosenChip")) : nullptr;
    return chosen ? chosen->text() : QString();
}

// Saves a screenshot once the newly built widgets are shown and laid out.
inline QString shoot(QWidget* widget, const QString& name)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return TestSupport::saveScreenshot(widget, name);
}

inline void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

} // namespace

class OverallPageFixture : public OverallFixture
{
protected:
    std::unique_ptr<OverallAnalysisPage> m_page;

    // A page of the form shown at its window size, settled on the rows the
    // service gives for an overall load.
    OverallAnalysisPage* show(bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        m_page.reset();
        if (desktop)
            m_page = std::make_unique<DesktopAnalyzeScreen>(analysis(), menu());
        else
            m_page = std::make_unique<AnalyzeScreen>(analysis(), menu(), &m_navigator);
        m_page->resize(desktop ? QSize(1280, 720) : QSize(400, 820));
        m_page->show();
        return m_page.get();
    }
    bool load(int section = 0, int test = 0)
    {
        if (!waitFor(analysis().loadData(section, test)))
            return false;
        m_page->rebuildNow();
        return true;
    }

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        setUpOnce();
        // Nothing before the first chart needs the chart library.
        QVERIFY(!AnalysisCharts::isLoaded());
        // Screenshots show the charts drawn in full.
        if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
            charts->setAnimated(false);
    }
    void initEach()
    {
        setUpEach();
        QVERIFY(settled());
    }
    void cleanupEach()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        m_page.reset();
    }
};
