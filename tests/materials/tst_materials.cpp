// The reading material's records, state objects and wire: strict records,
// safe media addresses, the filter, whole replies and the kept document.
#include <QtTest>

#include <memory>

#include "Constant.h"
#include "FakeService.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/StudyMateralsProveder.h"
#include "SignedInFixture.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using namespace StudyMaterialsModel;
using json = nlohmann::ordered_json;

// Checks how reading material is parsed, addressed, filtered, loaded and opened. The first tests
// call the records, mediaAddress and matchesFilter directly, without a request. The later ones
// fetch the shared state objects by type through state<>(), load them from m_service, and compare
// both what was sent and what the object holds afterwards. A slot ending in _data fills the table
// for the slot of the same name, and init runs again before each of its rows. Replies arrive
// through the event loop, so a result is read only after waitFor or qWaitFor has seen it come.
class MaterialsTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // The registry is reached through a static instance() and does not end with this object, so
    // its messenger is taken away here, before the fixture and its members are destroyed.
    void cleanupTestCase() { StateRegistry::instance().setMessenger(nullptr); }

    void init()
    {
        setUpEach();
        // requestsCarryTheExamCategory expects this very value, 1, in the category_id field of its
        // requests.
        Constant::examCategoryId = 1;
    }

    void recordsAreStrict_data()
    {
        QTest::addColumn<QByteArray>("material");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << QByteArray(R"({"id":4,"name":"A","materials":"m/a.pdf","batch_id":2})") << true;
        // A null value is read like a missing key: no field has to be present for the record to be
        // accepted.
        QTest::newRow("nulls are absent") << QByteArray(R"({"id":null,"name":null})") << true;
        QTest::newRow("id as text") << QByteArray(R"({"id":"4"})") << false;
        // The parser keeps 4.0 as a floating-point number, a different type from the integer 4, so
        // it is refused although its value is whole.
        QTest::newRow("id as real") << QByteArray(R"({"id":4.0})") << false;
        QTest::newRow("flag as number") << QByteArray(R"({"is_deleted":0})") << false;
        QTest::newRow("not an object") << QByteArray(R"([1])") << false;
    }
    void recordsAreStrict()
    {
        QFETCH(QByteArray, material);
        QFETCH(bool, reads);
        bool read = true;
        // Refusal is signalled by an exception, and the JSON library's own errors derive from
        // std::exception too. Each row is well-formed JSON, so a refusal comes from fromJson and
        // not from the parser.
        try {
            Data::fromJson(json::parse(material.toStdString()));
        } catch (const std::exception&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    // A megabyte of title is not kept: the record holds its start, with an
    // ellipsis, and a short one as it came.
    void longNamesAreKeptShort()
    {
        const std::string word = "Percentages ";
        std::string name;
        // The word is 12 bytes long, so the loop stops after 87,382 repeats, at 1,048,584 bytes,
        // the first length not below a megabyte.
        while (name.size() < 1024 * 1024)
            name += word;
        const Data big = Data::fromJson(json{{"id", 1}, {"name", name}});
        QVERIFY(big.name);
        QVERIFY(big.name->size() <= 2000);
        QVERIFY(big.name->startsWith(QStringLiteral("Percentages Percentages")));
        // The ellipsis is one QChar and counts towards the 2000 allowed above, so the title itself
        // must be cut to leave room for it.
        QVERIFY(big.name->endsWith(QChar(0x2026)));
        QCOMPARE(Data::fromJson(json{{"name", "Ratios"}}).name, QStringLiteral("Ratios"));
    }

    void idOnlyWritesEveryKey()
    {
        // Comparing the dumped text, and not the parsed values, also fixes the order of the keys.
        // Absent fields are written as null and not left out, so a record made from an id alone
        // still has its full set of keys.
        QCOMPARE(QString::fromStdString(Data::fromJson(json::parse(R"({"id":7})")).toJson().dump()),
                 QStringLiteral(R"({"id":7,"is_deleted":null,"name":null,"batch_id":null,"materials":null,)"
                                R"("created_at":null,"updated_at":null})"));
        QCOMPARE(QString::fromStdString(ResourcesListModel::fromJson(json::parse(R"({"id":7})")).toJson().dump()),
                 QStringLiteral(R"({"id":7,"is_deleted":null,"title":null,"resources":null,"created_at":null,)"
                                R"("updated_at":null})"));
    }

    void mediaAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file") << "materials/a.pdf" << true;
        QTest::newRow("no path") << QString() << false;
        QTest::newRow("empty") << "" << false;
        // Two steps up from one folder deep leave the media root, so the path is refused before an
        // address is built from it.
        QTest::newRow("climbs out") << "materials/../../secret" << false;
        QTest::newRow("climbs out, encoded") << "%2e%2e/secret" << false;
        QTest::newRow("another host") << "http://elsewhere.example/x.pdf" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("encoded separators") << "files/..%2f..%2fx.exe" << false;
        QTest::newRow("encoded separators, upper case") << "files/..%2F..%2Fx.exe" << false;
        QTest::newRow("encoded backslash") << "files/..%5c..%5cx.exe" << false;
        QTest::newRow("encoded dots and separator") << "files/%2e%2e%2fx.exe" << false;
        // One decoding turns %252e into %2e and only a second turns that into a dot, so a check
        // that decodes once would let this path through.
        QTest::newRow("doubly encoded dots") << "files/%252e%252e/x.exe" << false;
        QTest::newRow("doubly encoded separator") << "files/..%252f..%252fx.exe" << false;
        QTest::newRow("doubled separator") << "files//../x.exe" << false;
        QTest::newRow("empty segment") << "files//x.pdf" << false;
        // A backslash counts as a separator here, which makes the dots before it a segment of
        // their own.
        QTest::newRow("mixed separators") << "files/..\\../x.exe" << false;
        QTest::newRow("dot segment") << "files/./x.pdf" << false;
        // Dots are judged by whole segments: "a..b.pdf" contains two dots in a row but is not
        // itself "..", so it opens.
        QTest::newRow("dots in a name") << "files/a..b.pdf" << true;
        QTest::newRow("encoded space") << "files/my%20notes.pdf" << true;
    }
    void mediaAddresses()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        // The column holds a plain QString, so a null one stands for the missing path and is
        // turned into std::nullopt. Other values are passed on as text.
        const auto address = mediaAddress(path.isNull() ? std::nullopt : std::optional<QString>(path));
        QCOMPARE(address.has_value(), opens);
        // An accepted path is appended exactly as it came: "files/my%20notes.pdf" keeps its %20
        // and is neither decoded nor encoded again.
        if (opens)
            QCOMPARE(*address, Constant::mediaBaseUrl + QStringLiteral("/") + path);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        const QStringList all{"Economics notes", "Socio-economic survey", "Maths", "<none>", "ÉCOLE"};
        QTest::newRow("empty keeps all") << "" << all;
        // "ECO" is found at the start of "Economics" and inside "Socio-economic". "ÉCOLE" stays
        // out, because the accented letter is not treated as a plain E.
        QTest::newRow("any case, any place") << "ECO" << QStringList{"Economics notes", "Socio-economic survey"};
        QTest::newRow("non-ASCII lower case") << "éco" << QStringList{"ÉCOLE"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, kept);
        QStringList result;
        for (const char* entry : {"Economics notes", "Socio-economic survey", "Maths", "<none>", "ÉCOLE"}) {
            const QString name = QString::fromUtf8(entry);
            const std::optional<QString> text =
                name == QLatin1String("<none>") ? std::nullopt : std::optional(name);
            if (matchesFilter(text, filter))
                result << name;
        }
        QCOMPARE(result, kept);
    }

    void requestsCarryTheExamCategory()
    {
        auto& materials = state<StudyMateralsProveder>();
        auto& resources = state<ResourcesController>();
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        // Another exam chosen: the category stays the exam category.
        Constant::examId = 9;
        // This second load runs with examId 9 and category 1, so a request built from the exam
        // would show 9 in category_id below.
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        QVERIFY(waitFor(resources.loadResources()));
        const auto sent = m_service->requestsTo("/study-materials");
        QCOMPARE(int(sent.size()), 2);
        for (const auto& request : sent) {
            // The whole list of names is compared, so an added, missing or reordered field fails.
            // The materials request has a page and no api_token; the resources request is the
            // other way round.
            QCOMPARE(fieldNames(request), (QStringList{"student_id", "page", "category_id"}));
            QCOMPARE(fieldValue(request, "page"), QStringLiteral("1"));
            QCOMPARE(fieldValue(request, "category_id"), QStringLiteral("1"));
        }
        const auto resourceRequest = m_service->lastRequestTo("/resources");
        QCOMPARE(fieldNames(resourceRequest), (QStringList{"student_id", "api_token", "category_id"}));
        QCOMPARE(materials.materials().size(), 4);
        QCOMPARE(resources.resources().size(), 3);
    }

    void badRepliesCommitNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("materials: empty") << "/study-materials" << QByteArray(R"({"data":[]})");
        // The first row is good and the second has its id as text. One bad row rejects the whole
        // reply, so not even the good row is kept.
        QTest::newRow("materials: a bad row")
            << "/study-materials" << QByteArray(R"({"data":[{"id":1},{"id":"2"}]})");
        QTest::newRow("materials: no list") << "/study-materials" << QByteArray(R"({"message":"error"})");
        QTest::newRow("resources: an object") << "/resources" << QByteArray(R"({"message":"error"})");
        QTest::newRow("resources: a bad row") << "/resources" << QByteArray(R"([{"id":1},{"title":5}])");
        QTest::newRow("not json") << "/study-materials" << QByteArray("<html>");
    }
    void badRepliesCommitNothing()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        auto& materials = state<StudyMateralsProveder>();
        auto& resources = state<ResourcesController>();
        // Both lists are filled by a good load first. An empty list at the end then shows that the
        // bad reply cleared the earlier rows, and not that nothing had ever been loaded.
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        QVERIFY(waitFor(resources.loadResources()));
        m_service->reply(path.toStdString(), 200, body.toStdString());
        if (path == QLatin1String("/resources")) {
            QVERIFY(waitFor(resources.loadResources()));
            QVERIFY(resources.resources().isEmpty());
        } else {
            QVERIFY(waitFor(materials.loadStudyMaterals()));
            QVERIFY(materials.materials().isEmpty());
            // The loading flag has to drop after a bad reply as well, or the object would go on
            // reporting a load that has ended.
            QVERIFY(!materials.loading());
        }
    }

    void overlappingLoadsNeverMix()
    {
        auto& materials = state<StudyMateralsProveder>();
        // The first load's reply comes last.
        devserver::ScriptedReply slow;
        slow.body = R"({"data":[{"id":1,"name":"old","materials":"m/old.pdf"}]})";
        // The reply is held back until openGate is called with the same name.
        slow.gate = "first";
        devserver::ScriptedReply quick;
        quick.body = R"({"data":[{"id":2,"name":"new","materials":"m/new.pdf"}]})";
        // Each script serves one request, in the order given: the first load gets the gated reply,
        // the second the quick one.
        m_service->scriptOnce("/study-materials", slow);
        m_service->scriptOnce("/study-materials", quick);
        const auto first = materials.loadStudyMaterals();
        // The first request must have reached the service before the second load starts; otherwise
        // the two could arrive in the other order and take each other's replies.
        QVERIFY(QTest::qWaitFor([&] { return m_service->requestsTo("/study-materials").size() == 1; }));
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        // By now the second load has finished with "new". Only then is the older reply let go, and
        // it must not replace the newer list.
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        QCOMPARE(materials.materials().size(), 1);
        QCOMPARE(materials.materials().first().name, std::optional<QString>(QStringLiteral("new")));
        QVERIFY(!materials.loading());
    }

    void openedDocumentOutlivesReloads()
    {
        auto& materials = state<StudyMateralsProveder>();
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        // The record is copied out, because the reload further down replaces the list it came
        // from.
        const Data material = materials.materials().at(1);
        QVERIFY(materials.openDocument(material));
        // The activity record is sent in the background, so openDocument can return before the
        // service has seen it.
        QVERIFY(QTest::qWaitFor([&] { return !m_service->requestsTo("/record-activity").empty(); }));
        const auto activity = m_service->lastRequestTo("/record-activity");
        QCOMPARE(fieldValue(activity, "type"), QStringLiteral("notes"));
        QCOMPARE(fieldValue(activity, "resource_id"), QString::number(*material.id));
        // A reload with the document open must leave its open state, address and title as they
        // were.
        QVERIFY(waitFor(materials.loadStudyMaterals()));
        QVERIFY(materials.pdfOpen());
        QCOMPARE(materials.pdfUrl(), Constant::mediaBaseUrl + QStringLiteral("/") + *material.materials);
        QCOMPARE(materials.pdfTitle(), *material.name);
        materials.closeDocument();
        QVERIFY(!materials.pdfOpen());

        // A material without a file, or without a name.
        Data noFile;
        noFile.id = 5;
        QVERIFY(!materials.openDocument(noFile));
        QVERIFY(!materials.pdfOpen());
        Data noName;
        noName.materials = QStringLiteral("materials/a.pdf");
        QVERIFY(materials.openDocument(noName));
        QCOMPARE(materials.pdfTitle(), QString());
        materials.closeDocument();
    }

    void resourceOpeningRecordsFirst()
    {
        auto& resources = state<ResourcesController>();
        ResourcesListModel noFile;
        noFile.id = 63;
        // Opening fails for want of a file, yet the activity is still recorded, as the search
        // below for resource 63 shows.
        QVERIFY(!resources.openResource(noFile));
        // An earlier test's activity record may still arrive: look for this one.
        auto recorded = [&]() -> std::optional<devserver::Request> {
            for (const auto& request : m_service->requestsTo("/record-activity")) {
                if (fieldValue(request, "resource_id") == QStringLiteral("63"))
                    return request;
            }
            return std::nullopt;
        };
        QVERIFY(QTest::qWaitFor([&] { return recorded().has_value(); }));
        QCOMPARE(fieldValue(*recorded(), "type"), QStringLiteral("downloads"));
        // Only addresses on the media storage reach the system's handler.
        QVERIFY(!resources.launchURL(QStringLiteral("http://elsewhere.example/file.pdf")));
        // This address begins with the media base, so comparing the start alone would accept it;
        // the ".." after it leads out of the storage.
        QVERIFY(!resources.launchURL(Constant::mediaBaseUrl + QStringLiteral("/../api/login")));
        QVERIFY(m_messenger.messages.isEmpty());
    }
};

// Nothing here needs a window, so the tests run on a core application without a GUI.
QTEST_GUILESS_MAIN(MaterialsTest)
#include "tst_materials.moc"
