#include "ServiceUnreachable.h"

#include "Navigator.h"

namespace ServiceUnreachable {

QString text()
{
    return QStringLiteral("Could not reach the service. Please check your connection and try again.");
}

void show()
{
    Messenger::show(text(), Messenger::Style::Info);
}

} // namespace ServiceUnreachable
