/*
 * Loads the signed-in student's study materials and keeps track of the one document shown in place
 * of the list. A load first empties the list, then parses the reply aside and commits the result
 * as a whole. Opening and closing a document touch only the document's own state, so a reload
 * leaves it open. Listeners are notified after each of these changes, and sign-out clears both
 * parts.
 */
#include "StudyMateralsProveder.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "State/StateRegistry.h"

using StudyMaterialsModel::Data;

StudyMateralsProveder::StudyMateralsProveder() = default;

StudyMateralsProveder::~StudyMateralsProveder() = default;

void StudyMateralsProveder::clearData()
{
    m_materials.clear();
    notifyListeners();
}

QFuture<void> StudyMateralsProveder::loadStudyMaterals()
{
    // Listeners drop the old list before the request is sent, so a failed load cannot leave
    // outdated rows showing.
    clearData();
    // The exam category, not the chosen exam: the list stays the same when the
    // student switches exams.
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("page"), QStringLiteral("1")},
        {QStringLiteral("category_id"), QString::number(Constant::examCategoryId)},
    };
    using List = QList<Data>;
    return Api::load<List>(this, m_load,
                           {.path = QStringLiteral("/study-materials"),
                            .fields = fields,
                            .parse =
                                [](const Api::Reply& reply) {
                                    RecordJson::requireObject(reply.json, "/study-materials");
                                    return RecordJson::elements<Data>(reply.json.at("data"), "data");
                                },
                            .commit =
                                [this](List&& list) {
                                    m_materials = std::move(list);
                                    Api::debugLine(QStringLiteral("materials: "),
                                                   QString::number(m_materials.size()));
                                },
                            // A large list is read off the UI thread.
                            .parseAside = true,
                            .replyLabel = QStringLiteral("requestBodyData: ")});
}

bool StudyMateralsProveder::openDocument(const Data& material)
{
    // Checked before anything is changed, so a refused material leaves the document already open
    // as it was.
    const auto address = StudyMaterialsModel::mediaAddress(material.materials);
    if (!address)
        return false;
    m_pdfOpen = true;
    m_pdfUrl = *address;
    m_pdfTitle = material.name.value_or(QString());
    // A material without an id is still recorded, with an invalid QVariant as its id.
    if (m_links.recordActivity)
        m_links.recordActivity(material.id ? QVariant(*material.id) : QVariant(), QStringLiteral("notes"));
    notifyListeners();
    return true;
}

void StudyMateralsProveder::closeDocument()
{
    // Only the flag falls; address and title stay until the next opening or a reset.
    m_pdfOpen = false;
    notifyListeners();
}

void StudyMateralsProveder::resetStudentData()
{
    // Cancelled before the list is cleared, since a later commit would fill it again with the
    // former student's materials.
    m_load.cancel();
    m_materials.clear();
    m_pdfOpen = false;
    m_pdfUrl.clear();
    m_pdfTitle.clear();
    notifyListeners();
}
