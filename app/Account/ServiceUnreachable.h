#pragma once

#include <QString>

// What an action the student started says when its request got no reply at
// all (refused or dropped connection, time-out): one short message bar.
// Background loads say nothing; they show their empty state instead.
namespace ServiceUnreachable {

QString text();
void show();

} // namespace ServiceUnreachable
