#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

#include "Api/Load.h"
#include "Model/StudyMaterialsModel.h"
#include "State/ChangeNotifier.h"

// The student's downloadable resources ("Downloads"), handed to the system's
// default handler.
class ResourcesController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ResourcesController();
    ~ResourcesController() override;

    // Where opening leads outside this object: the activity log of the home
    // state, which the app links; unlinked, nothing is recorded.
    struct Links
    {
        std::function<void(const QVariant& resourceId, const QString& type)> recordActivity;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    const QList<StudyMaterialsModel::ResourcesListModel>& resources() const { return m_resources; }
    bool loading() const { return m_load.isBusy(); }
    // The last load ended without a readable list (the page offers a retry).
    bool loadFailed() const { return m_load.hasFailed(); }

    // Replaces the resources from "/resources"; empty while the load runs and
    // after a reply that cannot be read whole.
    QFuture<void> loadResources();
    // Hands url to the system's handler and shows "Downloading"; only an
    // address on the media storage is handed over. False when it was not.
    bool launchURL(const QString& url);
    // Records the activity "downloads" and opens the resource's file; false
    // for a resource without a file.
    bool openResource(const StudyMaterialsModel::ResourcesListModel& resource);

private:
    Links m_links;
    QList<StudyMaterialsModel::ResourcesListModel> m_resources;
    Api::Load m_load;
};
