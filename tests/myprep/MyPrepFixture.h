#pragma once

// The fixture the My Prep tests share: the fake service with its fixture
// data, recorders in place of the shell and the signed-in student 101.
#include "SignedInFixture.h"

#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"

class MyPrepFixture : public SignedInFixture
{
protected:
    MyPrepsProvider& prep() { return state<MyPrepsProvider>(); }
    LectureProveder& lectures() { return state<LectureProveder>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        Constant::examName = QStringLiteral("CAT");
    }
    // Waits until no My Prep load runs.
    bool settled()
    {
        return QTest::qWaitFor([this] {
            return !prep().myPrepLoading() && !prep().sectionsLoading() && !prep().areasLoading() &&
                   !prep().questionsLoading();
        });
    }
    // "name=value" of every field of a request, in order.
    static QStringList wire(const devserver::Request& request)
    {
        QStringList fields;
        for (const auto& [name, value] : request.fields)
            fields << QString::fromStdString(name + "=" + value);
        return fields;
    }
};
