#pragma once

// The fixture the analysis tests share: a fake service, recorders in place of
// the shell and a signed-in student 101.
#include "SignedInFixture.h"

#include "Provider/SingleTestAnalysisProveder.h"

class AnalysisFixture : public SignedInFixture
{
protected:
    SingleTestAnalysisProveder& analysis() { return state<SingleTestAnalysisProveder>(); }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        Constant::currentTestTitle = QStringLiteral("CAT Full Mock 1");
    }
    // Waits for every load of the analysis to end: a reply still on its way
    // would take a reply scripted for the next request, or build the page
    // anew under the test's checks.
    bool settled()
    {
        return QTest::qWaitFor([this] {
            return !analysis().statsLoading() && !analysis().leaderboardLoading() &&
                   !analysis().questionsLoading() && !analysis().difficultyLoading() && !analysis().abcLoading();
        });
    }
};
