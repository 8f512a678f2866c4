#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Recorders.h"

// Captures what the process writes to standard output (the debug lines)
// while it lives.
class StdoutCapture final
{
public:
    StdoutCapture()
    {
        m_file.open();
        std::fflush(stdout);
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }

    QString text()
    {
        restore();
        QFile file(m_file.fileName());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
