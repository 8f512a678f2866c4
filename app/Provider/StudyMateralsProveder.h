#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

#include "Api/Load.h"
#include "Model/StudyMaterialsModel.h"
#include "State/ChangeNotifier.h"

// The student's study materials ("Notes") and the document the desktop notes
// page shows in place of its list. The open document is kept across visits
// of the page; loads do not touch it.
class StudyMateralsProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    StudyMateralsProveder();
    ~StudyMateralsProveder() override;

    // Where opening leads outside this object: the activity log of the home
    // state, which the app links; unlinked, nothing is recorded.
    struct Links
    {
        std::function<void(const QVariant& resourceId, const QString& type)> recordActivity;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    bool pdfOpen() const { return m_pdfOpen; }
    const QString& pdfUrl() const { return m_pdfUrl; }
    const QString& pdfTitle() const { return m_pdfTitle; }
    const QList<StudyMaterialsModel::Data>& materials() const { return m_materials; }
    bool loading() const { return m_load.isBusy(); }
    // The last load ended without a readable list (the page offers a retry).
    bool loadFailed() const { return m_load.hasFailed(); }

    // Replaces the materials from "/study-materials". The list is empty while
    // the load runs; a reply that cannot be read whole leaves it empty.
    QFuture<void> loadStudyMaterals();
    void clearData();

    // Shows the material's document in place of the list and records the
    // activity "notes"; false (and nothing changes) for a material without a
    // document.
    bool openDocument(const StudyMaterialsModel::Data& material);
    // Back to the list.
    void closeDocument();

private:
    Links m_links;
    bool m_pdfOpen = false;
    QString m_pdfUrl;
    QString m_pdfTitle;
    QList<StudyMaterialsModel::Data> m_materials;
    Api::Load m_load;
};
