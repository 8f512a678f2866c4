#include "SignOut.h"

#include <vector>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "SignInRecord.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"

namespace SignOut {

namespace {

std::vector<std::function<void()>>& forgetHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::function<void(Reason)>& leavingStep()
{
    static std::function<void(Reason)> step;
    return step;
}

} // namespace

void setLeavingStep(std::function<void(Reason)> step)
{
    leavingStep() = std::move(step);
}

void addForgetHook(std::function<void()> hook)
{
    forgetHooks().push_back(std::move(hook));
}

void forgetStudent()
{
    Constant::studentId.reset();
    Constant::apiToken.clear();
    Constant::userEmail.clear();
    Constant::firstName.clear();
    Constant::lastName.clear();
    Constant::mobile.clear();
    Constant::examName.clear();
    Constant::examId.reset();
    // Replies still on their way belong to the student who left.
    Api::beginNewSession();
    StateRegistry::instance().resetStudentData();
    for (const auto& hook : forgetHooks())
        hook();
}

QFuture<void> signOut(Reason reason)
{
    const bool desktop = Constant::isDesktop();
    if (desktop && leavingStep())
        leavingStep()(reason);
    QFuture<void> cleared = SignInRecord::clear();
    forgetStudent();
    if (!desktop && reason != Reason::AccountDeleted)
        Constant::examCategoryId = 0;
    const Routes::Page<> route = desktop ? Routes::NewLoginScreen : Routes::LoginScreen;
    Navigator::openPage(route);
    return cleared;
}

} // namespace SignOut
