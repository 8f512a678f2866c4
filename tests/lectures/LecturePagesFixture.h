#pragma once

// The fixture the Learn page tests share: the signed-in student, the stand-in
// service, and recorders for what the lecture actions open.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "Constant.h"
#include "DesktopScreen/DeskTopView/DesktopCounsellingScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "FakeService.h"
#include "LectureStates.h"
#include "Model/TopicsDetailsModel.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/ResourcesController.h"
#include "Provider/StudyMateralsProveder.h"
#include "Screens/LectureHomePage.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/MobilePastLectureScreen.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/DeviceConfirmDialog.h"
#include "Widgets/LectureActions.h"
#include "Widgets/LectureRules.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PastLectureGroups.h"
#include "Widgets/SectionGrid.h"
#include "Widgets/TopicCardList.h"
#include "Widgets/UpcomingLectures.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;
using LectureRules::PlayStep;

namespace {

// Waits until the operation has ended, whatever its outcome.
template <class T> bool finished(QFuture<T> future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000);
}

inline std::optional<json> value(const char* text)
{
    if (!text)
        return std::nullopt;
    return json::parse(text);
}

template <class T> T* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Lets new children show and lay out, then saves the page.
inline bool shot(QWidget* page, const char* name)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return !TestSupport::saveScreenshot(page, QLatin1String(name)).isEmpty();
}

inline QPushButton* buttonNamed(QWidget* in, const char* name)
{
    return in->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

Q_DECLARE_METATYPE(PlayStep)

class LecturePagesFixture : public SignedInFixture
{
protected:
    // The pages and dialogs opened, in order.
    QStringList opened() const
    {
        QStringList names;
        for (const QString& event : m_navigator.events) {
            if (event.startsWith(QLatin1String("push:")) || event.startsWith(QLatin1String("open:")))
                names << event.mid(5);
        }
        return names;
    }

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        setUpOnce();
        m_lectureStates.emplace(registeredLectureStates());
        m_materials = &state<StudyMateralsProveder>();
        m_resources = &state<ResourcesController>();
        // A dialog that ends its own operation closes, as in the shell.
        m_navigator.closesWidgets = true;
    }
    void cleanupSuite()
    {
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
    }
    void initEach()
    {
        setUpEach();
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::examName = QStringLiteral("CAT");
        Constant::examCategoryId = 1;
        Constant::courseListMode = 0;
    }

    // The state objects the pages and actions built here are handed.
    const LectureActions::States& lectureStates() const { return *m_lectureStates; }
    LectureActions actions() { return LectureActions(*m_lectureStates, &m_navigator); }

    std::optional<LectureActions::States> m_lectureStates;
    StudyMateralsProveder* m_materials = nullptr;
    ResourcesController* m_resources = nullptr;
};
