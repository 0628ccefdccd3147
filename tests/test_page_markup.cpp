// The browser page as the build writes it, compiled natively: its head filled
// in from the template with every text escaped, every control's texts in its
// attributes as the window table has them, the page and manifest in German,
// and a manifest that any JSON reader takes, whatever the texts hold.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "form/spoken_values.h"
#include "web/page/escaping.h"
#include "web/page/page_markup.h"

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

using Attributes = QMap<QString, QString>;

// The attributes of the start tag that begins at the given place, their
// values read back as a browser reads them; none when there is no tag there.
Attributes attributesOfTag(const std::string& html, std::size_t start)
{
    if (start == std::string::npos) return {};
    const std::size_t end = html.find('>', start);
    const QString tag = QString::fromStdString(html.substr(start, end - start));
    static const QRegularExpression attribute("\\s([a-z-]+)(?:=\"([^\"]*)\")?");
    Attributes out;
    for (const QRegularExpressionMatch& m : attribute.globalMatch(tag)) {
        QString value = m.captured(2);
        value.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        out[m.captured(1)] = value;
    }
    return out;
}

// The attributes of the element with the id.
Attributes attributesOf(const std::string& html, const char* id)
{
    const std::size_t at = html.find(" id=\"" + std::string(id) + "\"");
    return attributesOfTag(html, at == std::string::npos ? at : html.rfind('<', at));
}

// Of the attributes, those that carry a text for the user or a screen reader,
// as name="text" one after another.
QString textsOf(const Attributes& attributes)
{
    QStringList out;
    for (const char* name : {"title", "aria-label", "aria-description", "aria-valuetext", "value"}) {
        if (attributes.contains(name)) out << name + QString("=\"") + attributes.value(name) + "\"";
    }
    return out.join(' ');
}

// A text of the window table, left out when the table has none.
void put(Attributes& attributes, const char* name, const char* text)
{
    if (text) attributes[name] = QString::fromUtf8(text);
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
        // Scripts only where the page has the program: the page's own, which
        // names the program's script and brings it once the window is drawn;
        // the markup neither loads nor runs that one.
        QVERIFY(html.find(R"(<script src="page.js" data-program="tevaro.js" defer></script>)") != std::string::npos);
        QVERIFY(html.find("tevaro.js\"") == html.rfind("tevaro.js\""));
        QVERIFY(html.find("preload\" href=\"tevaro.js") == std::string::npos);
        const std::string staticPage = pageHtml(options("", false), NumberFormat::german());
        QVERIFY(staticPage.find("<script") == std::string::npos && staticPage.find("tevaro.js") == std::string::npos);
    }

    void templateEscapesTextsButNotMarkup()
    {
        const std::map<std::string, std::string> values{{"text", "a<b"}, {"markup", "<i>x</i>"}};
        QCOMPARE(filledTemplate("[{{text}}|{{{markup}}}]", values), "[a&lt;b|<i>x</i>]");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, filledTemplate("{{unknown}}", values));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, filledTemplate("{{text", values));
    }

    // Every text goes into its attribute escaped: a format whose separators
    // are markup shows it in the fields' values and the sliders' value texts.
    void everyControlCarriesItsTextsFromTheTable_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::newRow("German") << ",";
        QTest::newRow("separators that are markup") << "&\"<>";
    }
    void everyControlCarriesItsTextsFromTheTable()
    {
        QFETCH(QString, decimal);
        const NumberFormat fmt{decimal.toStdString(), "'"};
        const std::string html = pageHtml(options(""), fmt);
        for (const LabelRow& row : labelRows()) {
            Attributes expected;
            put(expected, "title", row.tooltip);
            QCOMPARE(textsOf(attributesOf(html, row.name)), textsOf(expected));
        }
        for (const FieldRow& row : fieldRows()) {
            Attributes expected{{"value", QString::fromStdString(initialText(row, fmt))}};
            put(expected, "aria-label", row.accessibleName);
            put(expected, "aria-description", row.tooltip);
            if (row.input) put(expected, "title", row.tooltip);
            QCOMPARE(textsOf(attributesOf(html, row.name)), textsOf(expected));
        }
        for (const SliderRow& row : sliderRows()) {
            // The power's trim tells the power; every other slider its value.
            const std::string valueText = row.quantity == Quantity::PowerLoss
                                              ? trimValueText(WriteNumber(startValue(row.quantity), fmt))
                                              : sliderValueText(row.quantity, sliderSpan(row.quantity).start, fmt);
            Attributes expected{{"aria-valuetext", QString::fromStdString(valueText)}};
            put(expected, "aria-label", row.accessibleName);
            put(expected, "aria-description", row.description);
            QCOMPARE(textsOf(attributesOf(html, row.name)), textsOf(expected));
        }
    }

    // A screen reader reads the page's texts with a German voice, and an
    // installed app carries the same language.
    void pageAndManifestAreGerman()
    {
        const std::string html = pageHtml(options(""), NumberFormat::german());
        QCOMPARE(attributesOfTag(html, html.find("<html")).value("lang"), "de");
        QJsonParseError error{};
        const QJsonDocument manifest =
            QJsonDocument::fromJson(QByteArray::fromStdString(manifestJson(options(""))), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(manifest["lang"].toString(), "de");
    }

    void slidersCarryTheirValuesAsTheyAreSpoken()
    {
        const std::string html = pageHtml(options(""), NumberFormat::german());
        QVERIFY(html.find(R"(id="HScroll2")") != std::string::npos);
        QVERIFY(html.find(R"(aria-valuetext="0,5 Kelvin pro Watt")") != std::string::npos);
        QVERIFY(html.find(R"(aria-valuetext="160 Grad Celsius")") != std::string::npos);
        QVERIFY(html.find(R"(aria-valuetext="Verlustleistung PV 50 Watt")") != std::string::npos);
    }

    // A slider is a slider to a screen reader, which keeps it in focus mode
    // there, with its range and position, and stays out of the Tab order.
    void slidersAreSliders()
    {
        const std::string html = pageHtml(options(""), NumberFormat::german());
        for (const SliderRow& row : sliderRows()) {
            const Attributes a = attributesOf(html, row.name);
            const SliderSpan span = sliderSpan(row.quantity);
            QCOMPARE(QStringList({a.value("role"), a.value("tabindex"), a.value("aria-orientation"),
                                  a.value("aria-valuemin"), a.value("aria-valuemax"), a.value("aria-valuenow")}),
                     QStringList({"slider", "-1", "horizontal", QString::number(span.minimum),
                                  QString::number(span.maximum), QString::number(span.start)}));
        }
    }

    // Read in the page's order, the symbols' letters, the scales' numbers and
    // the results' unit signs would be fragments; the controls say them in
    // words. The results' captions, the warning and the tagline are read.
    void fragmentsAreHiddenFromAScreenReader_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("symbol") << int(LabelRole::Symbol) << true;
        QTest::newRow("scale") << int(LabelRole::Scale) << true;
        QTest::newRow("unit") << int(LabelRole::Unit) << true;
        QTest::newRow("caption") << int(LabelRole::Caption) << false;
        QTest::newRow("warning") << int(LabelRole::Warning) << false;
        QTest::newRow("banner") << int(LabelRole::Banner) << false;
    }
    void fragmentsAreHiddenFromAScreenReader()
    {
        QFETCH(int, role);
        QFETCH(bool, hidden);
        const std::string html = pageHtml(options(""), NumberFormat::german());
        int labels = 0;
        for (const LabelRow& row : labelRows()) {
            if (int(row.role) != role) continue;
            ++labels;
            const Attributes a = attributesOf(html, row.name);
            QVERIFY2(a.contains("aria-hidden") == hidden, row.name);
            if (hidden) QCOMPARE(a.value("aria-hidden"), "true");
        }
        QVERIFY(labels > 0);
    }
};

QTEST_APPLESS_MAIN(TestPageMarkup)
#include "test_page_markup.moc"
