// The browser page as the build writes it, compiled natively: its head filled
// in from the template with every text escaped, and a manifest that any JSON
// reader takes, whatever the texts hold.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "web/escaping.h"
#include "web/page_markup.h"

using namespace tevaro;
using namespace tevaro::web;

namespace {

std::string headTemplate()
{
    std::ifstream in(TEVARO_PAGE_HEAD, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PageOptions options(const std::string& description, bool withProgram = true)
{
    return {headTemplate(), "", withProgram, description, "1.2.3"};
}

}  // namespace

class TestPageMarkup : public QObject {
    Q_OBJECT

private slots:
    void manifestKeepsEveryText_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("the program's own") << QString::fromUtf8(TEVARO_PROJECT_DESCRIPTION);
        QTest::newRow("quotes and a backslash") << R"(Der "beste" Rechner \ 1)";
        QTest::newRow("a line break and a tab") << "zwei\nZeilen\tund Tab";
        QTest::newRow("markup") << "</script><b>&amp;</b>";
    }
    void manifestKeepsEveryText()
    {
        QFETCH(QString, description);
        const std::string json = manifestJson(options(description.toStdString()));
        QJsonParseError error{};
        const QJsonDocument manifest = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(manifest["description"].toString(), description);
        QCOMPARE(manifest["name"].toString(), "Tevaro");
        QVERIFY(!manifest["icons"].toArray().isEmpty());
    }

    void headEscapesItsTextsAndLeavesNoPlaceholder()
    {
        const std::string html = pageHtml(options(R"(Ein "Test" <b>&</b>)"), NumberFormat::german());
        QVERIFY(html.find(R"(<meta name="description" content="Ein &quot;Test&quot; &lt;b&gt;&amp;&lt;/b&gt;">)") !=
                std::string::npos);
        QVERIFY(html.find(R"(<meta name="generator" content="Tevaro 1.2.3">)") != std::string::npos);
        QVERIFY(html.find("<title>Tevaro</title>") != std::string::npos);
        QVERIFY(html.find("{{") == std::string::npos);
        QVERIFY(html.find("}}") == std::string::npos);
        // The program's script only where the page has the program.
        QVERIFY(html.find(R"(<script src="tevaro.js" defer></script>)") != std::string::npos);
        QVERIFY(pageHtml(options("", false), NumberFormat::german()).find("<script") == std::string::npos);
    }

    void templateEscapesTextsButNotMarkup()
    {
        const std::map<std::string, std::string> values{{"text", "a<b"}, {"markup", "<i>x</i>"}};
        QCOMPARE(filledTemplate("[{{text}}|{{{markup}}}]", values), "[a&lt;b|<i>x</i>]");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, filledTemplate("{{unknown}}", values));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, filledTemplate("{{text", values));
    }

    void slidersCarryTheirValuesAsTheyAreSpoken()
    {
        const std::string html = pageHtml(options(""), NumberFormat::german());
        QVERIFY(html.find(R"(id="HScroll2")") != std::string::npos);
        QVERIFY(html.find(R"(aria-valuetext="0,5 K/W")") != std::string::npos);
        QVERIFY(html.find(R"(aria-valuetext="160 °C")") != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(TestPageMarkup)
#include "test_page_markup.moc"
