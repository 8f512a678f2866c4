#pragma once

// The fixture the analysis page tests share: the analysis fixture with its
// dialogs closed after each test, and small finders for buttons and texts.
#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include "AnalysisFixture.h"
#include "HtmlView.h"
#include "PageNavigator.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Screens/AnalysisCells.h"
#include "Screens/CustomTable.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/QuestionDialog.h"
#include "Screens/SingleTestAnalyze.h"
#include "TestSupport.h"
#include "TickAnimation.h"
#include "TickSource.h"
#include "Widgets/AbcExplanationDialog.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/HtmlFragmentLabel.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PageWindow.h"
#include "Widgets/PagerBar.h"
#include "Widgets/ReviewExplanationPanel.h"

using json = nlohmann::ordered_json;
using AnalysisCells::Border;

namespace {

inline QStringList texts(QWidget* root, const QString& objectName)
{
    QStringList out;
    for (auto* button : root->findChildren<QPushButton*>(objectName))
        out << button->text();
    return out;
}

inline QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class AnalysisPageFixture : public AnalysisFixture
{
protected:
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }
    LectureProveder& lectures() { return state<LectureProveder>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        setUpOnce();
        // Text measured in the fonts the student sees.
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
        // Nothing before the first analysis page needs the chart library.
        QVERIFY(!AnalysisCharts::isLoaded());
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
    }

    void save(QWidget& widget, const char* name)
    {
        // Widgets added to a shown page show on the next turn of the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QWidget* panel = widget.findChild<QWidget*>(QStringLiteral("analysisPanel"));
        QVERIFY(!TestSupport::saveScreenshot(panel && !qobject_cast<QDialog*>(&widget) ? panel : &widget,
                                             QString::fromLatin1(name))
                     .isEmpty());
    }
};
