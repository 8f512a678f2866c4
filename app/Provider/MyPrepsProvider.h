#pragma once

#include <QFuture>
#include <QList>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "Api/ApiClient.h"
#include "Api/Load.h"
#include "Model/ExamSectionsModel.h"
#include "Model/MyPrepModel.h"
#include "Model/MyPrepQuestionsModel.h"
#include "Model/SectionAreaModel.h"
#include "State/ChangeNotifier.h"

// My Prep: the speed-and-accuracy insight groups, the section and area
// filters of the question lists, the page of questions shown with its page
// count, and the answer revealed in the question dialog.
class MyPrepsProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The three question lists, as "type" sends them.
    enum ListType {
        Bookmarked = 1,
        Skipped = 2,
        Wrong = 3,
    };
    static constexpr int kPageSize = 10;

    MyPrepsProvider();
    ~MyPrepsProvider() override;

    // Where a bookmark is saved: the question bookmarks of the analysis
    // state, which the app links. Resolves true when the service took it;
    // unlinked, nothing is saved and the mark flips back.
    struct Links
    {
        std::function<QFuture<bool>(int questionId, int testId, int isSaved)> saveQuestion;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // "/my_prep": keeps the insight groups of a reply whose "status" is "Success".
    QFuture<void> loadMyPreps();
    // "/exam_sections": the choices of the section filter; clears the chosen area.
    QFuture<void> loadExamSectionsList();
    // "/section_areas": the choices of the area filter for one section; clears the chosen area.
    QFuture<void> loadSectionsAreaList(int sectionId);
    // "/myprep_questions": one page of a list; the page becomes current at once.
    // A load that fails empties the shown page and keeps the page count, so the
    // pager stays usable.
    QFuture<void> loadMyPrepQuestionsList(int type, std::optional<int> sectionId, std::optional<int> areaId,
                                          int page);

    // What the pages ask for.
    // Opens a list from its card: no filters, page 1.
    void openQuestionList(int type);
    // A section of the filter: its areas and page 1 of the list in it. An
    // absent id changes nothing.
    void chooseSection(std::optional<int> sectionId);
    // The areas of the chosen section once more, after they failed.
    QFuture<void> retrySectionAreas();
    // An area of the chosen section: page 1 of the list in it.
    void chooseArea(std::optional<int> areaId);
    // A page of the open list with the filters chosen.
    QFuture<void> requestPage(int page);
    // Hides the revealed answer (a question dialog opens).
    void hideAnswer();
    // "View Answer" / "Hide Answer" of the question at row.
    void toggleAnswer(int row);
    // The bookmark of the question at row: flips at once, saves, and flips
    // back when the save fails (the save reports the failure itself).
    QFuture<bool> toggleBookmark(int row);

    // The fields of a question page request, in the order they are sent.
    static Api::Fields questionFields(int type, std::optional<int> sectionId, std::optional<int> areaId, int page);
    // The page count of a "/myprep_questions" reply: 10 questions to a page;
    // a missing, null or empty "total_questions" counts as 10. A total of
    // another kind fails the reply (RecordJson::RecordError).
    static int totalPagesOf(const Api::JsonView& reply);

    const MyPrepModel& myPrep() const { return m_myPrep; }
    std::optional<int> selectedSection() const { return m_selectedSection; }
    bool myPrepLoading() const { return m_myPrepLoad.isBusy(); }
    // The last "/my_prep" load got no usable reply, or one that was not
    // "Success": the groups on hand are not this load's.
    bool myPrepFailed() const { return m_myPrepLoad.hasFailed() || m_myPrepRefused; }
    const QList<ExamSectionsList>& examSections() const { return m_examSections; }
    bool sectionsLoading() const { return m_sectionsLoad.isBusy(); }
    // The latest section load ended without a usable list.
    bool sectionsFailed() const { return !m_sectionsLoad.isBusy() && m_sectionsLoad.hasFailed(); }
    bool areasLoading() const { return m_areasLoad.isBusy(); }
    // The chosen section's areas did not come: the area filter says so, not
    // a disabled picker with nothing to choose.
    bool areasFailed() const { return m_selectedSection && !m_areasLoad.isBusy() && m_areasLoad.hasFailed(); }
    const QList<SectionAreaModel>& sectionAreas() const { return m_sectionAreas; }
    std::optional<int> selectedArea() const { return m_selectedArea; }
    const MyPrepQuestionsModel& prepQuestions() const { return m_prepQuestions; }
    // The question at row of the shown page, or null.
    const MyPrepQuestions* questionAt(int row) const;
    const std::optional<QString>& revealedAnswer() const { return m_revealedAnswer; }
    bool questionsLoading() const { return m_questionsLoad.isBusy(); }
    // The last question page got no usable reply: the page says so rather than "No Data".
    bool questionsFailed() const { return m_questionsLoad.hasFailed(); }
    int totalPages() const { return m_totalPages; }
    int currentPage() const { return m_currentPage; }

    // Sets a filter value without loading anything.
    void selectSection(std::optional<int> section);
    void selectArea(std::optional<int> area);

private:
    MyPrepQuestions* mutableQuestionAt(int row);

    Links m_links;
    MyPrepModel m_myPrep;
    bool m_myPrepRefused = false;
    std::optional<int> m_selectedSection;
    QList<ExamSectionsList> m_examSections;
    QList<SectionAreaModel> m_sectionAreas;
    std::optional<int> m_selectedArea;
    MyPrepQuestionsModel m_prepQuestions;
    std::optional<QString> m_revealedAnswer;
    int m_totalPages = 1;
    int m_currentPage = 1;
    Api::Load m_myPrepLoad;
    Api::Load m_sectionsLoad;
    Api::Load m_areasLoad;
    Api::Load m_questionsLoad;
};
