#pragma once

#include <QString>

#include <memory>

namespace Api {
struct Reply;
}

// What an action the student started says when its request got no usable
// reply: one short message bar. Background loads say nothing; they show
// their empty or failed state instead.
namespace ServiceUnreachable {

// The service could not be reached: what the account pages say when no
// connection was made (refused, no route), and what other actions the
// student starts say for any request without a whole reply.
QString text();
void show();

// The service took the request but no usable answer came back: an error
// status, a body that is not JSON or of the wrong shape, a reply cut off or
// reset, or none before the time-out.
QString notCompletedText();
void showNotCompleted();

// The one of the two that fits a reply that is of no use.
void showFor(const Api::Reply& reply);

// Whether an action the student started has said how it ended. Its handlers
// call told() for each outcome they show (or that needs no words); its
// `finally` calls sayUnlessTold, which shows fallback when none did (a reply
// of no use: an error page, not JSON, cut off) and the student who started it
// is still the one signed in. Copies share one record.
class Outcome final
{
public:
    Outcome();
    void told() const { *m_told = true; }
    bool wasTold() const { return *m_told; }
    void sayUnlessTold(const QString& fallback) const;

private:
    std::shared_ptr<bool> m_told;
    quint64 m_session;
};

} // namespace ServiceUnreachable
