/*
 * Words the two failure messages, picks between them by whether the service was reached, and lets
 * an action fall back to its own text.
 */
#include "ServiceUnreachable.h"

#include "Api/ApiClient.h"
#include "State/Navigator.h"

namespace ServiceUnreachable {

QString text()
{
    return QStringLiteral("Could not reach the service. Please check your connection and try again.");
}

void show()
{
    Messenger::show(text(), Messenger::Style::Info);
}

QString notCompletedText()
{
    return QStringLiteral("The service could not complete the request. Please try again.");
}

void showNotCompleted()
{
    Messenger::show(notCompletedText(), Messenger::Style::Info);
}

void showFor(const Api::Reply& reply)
{
    if (reply.reached)
        showNotCompleted();
    else
        show();
}

Outcome::Outcome() : m_told(std::make_shared<bool>(false)), m_session(Api::session()) {}

// The session number is taken at construction, so an Outcome must be built when its action starts;
// a session begun since then silences the fallback.
void Outcome::sayUnlessTold(const QString& fallback) const
{
    if (!*m_told && m_session == Api::session())
        Messenger::show(fallback);
}

} // namespace ServiceUnreachable
