#pragma once

#include <QObject>

// Base of the shared state objects: screens listen to changed() and rebuild.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ChangeNotifier(QObject* parent = nullptr);
    ~ChangeNotifier() override;

    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};
