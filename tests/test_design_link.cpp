// A design as a link, on the plain model of the controls: the fragment
// written from the values the results are computed with, read back (and
// refused where it cannot be read whole), and typed into the fields through
// their handlers.

#include <QtTest>

#include "form/design_link.h"
#include "form/heat_sink_form.h"
#include "form/window_table.h"
#include "plain/plain_window.h"

using namespace tevaro;

namespace {

using Values = std::array<std::optional<double>, kQuantityCount>;

// The plain window with its handlers connected, in the given conventions.
struct Window : PlainWindow {
    explicit Window(const NumberFormat& fmt = NumberFormat::german()) : PlainWindow(fmt), form(controls(), fmt) {}
    HeatSinkForm form;
};

// Every field's text and every slider's position, by name: what a user sees.
QMap<QString, QString> shown(PlainWindow& w)
{
    QMap<QString, QString> texts;
    for (const FieldRow& row : fieldRows()) texts[row.name] = QString::fromStdString(w.field(row.name).text());
    for (const SliderRow& row : sliderRows()) texts[row.name] = QString::number(w.slider(row.name).position());
    texts[kWarningName] = w.label(kWarningName).isVisible() ? "shown" : "hidden";
    return texts;
}

// A design set by the user: the sliders moved, the power typed.
void setDesign(PlainWindow& w, const NumberFormat& fmt)
{
    w.slider(namesOf(Quantity::JunctionTemperature).slider).setPosition(150);
    w.slider(namesOf(Quantity::JunctionToCaseResistance).slider).setPosition(7);
    w.field(namesOf(Quantity::PowerLoss).field).setText(WriteNumber(37.5, fmt));
    w.slider(namesOf(Quantity::AmbientTemperature).slider).setPosition(25);
    w.slider(namesOf(Quantity::CaseToSinkResistance).slider).setPosition(12);
}

void takeLink(PlainWindow& w, std::string_view fragment, const NumberFormat& fmt)
{
    typeDesignLink(w.controls(), readDesignFragment(fragment), fmt, ValuesNotNamed::Kept,
                   [](Quantity) { return false; });
}

QString faultsOf(const DesignLink& link)
{
    QStringList faults;
    for (const DesignLink::Unread& unread : link.unread) {
        static const char* const kNames[] = {"no number", "empty", "twice", "not ours"};
        faults << QString("%1 %2").arg(kNames[static_cast<int>(unread.fault)], QString::fromStdString(unread.part));
    }
    return faults.join(", ");
}

}  // namespace

Q_DECLARE_METATYPE(Values)

class TestDesignLink : public QObject {
    Q_OBJECT

private slots:
    void writtenFromTheValuesComputedWith_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::newRow("German conventions") << ","
                                            << ".";
        QTest::newRow("English conventions") << "."
                                             << ",";
    }
    void writtenFromTheValuesComputedWith()
    {
        // The link is the same in every locale, and a window opened with it
        // shows the same values and results as the one it was taken from.
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        const NumberFormat fmt{decimal.toStdString(), group.toStdString()};
        Window from(fmt);
        setDesign(from, fmt);
        const auto fragment = designFragment(from.controls(), fmt);
        QVERIFY(fragment);
        QCOMPARE(QString::fromStdString(*fragment), "tj=150&rjg=0.7&pv=37.5&tu=25&rgk=1.2");

        Window to(fmt);
        takeLink(to, *fragment, fmt);
        QCOMPARE(shown(to), shown(from));
    }

    void nothingWrittenWhileThePowerIsNoNumber()
    {
        Window w;
        w.field(namesOf(Quantity::PowerLoss).field).setText("");
        QVERIFY(!designFragment(w.controls(), NumberFormat::german()));
    }

    void read_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<Values>("values");  // by quantity: ϑj, R_thjG, P_V, ϑu, R_thGK
        QTest::addColumn<QString>("faults");
        const auto none = std::nullopt;
        // clang-format off
        QTest::newRow("every value")           << "tj=150&rjg=0.7&pv=37.5&tu=25&rgk=1.2" << Values{150, 0.7, 37.5, 25, 1.2} << "";
        QTest::newRow("some values")           << "pv=80&tu=40"         << Values{none, none, 80, 40, none} << "";
        QTest::newRow("in another order")      << "rgk=2&tj=100"        << Values{100, none, none, none, 2} << "";
        QTest::newRow("out of range")          << "tj=500&rjg=-1"       << Values{500, -1, none, none, none} << "";
        QTest::newRow("an exponent")           << "pv=1e3"              << Values{none, none, 1000, none, none} << "";
        QTest::newRow("escaped digits")        << "tj=%31%35%30"        << Values{150, none, none, none, none} << "";
        QTest::newRow("empty parts between")   << "&tj=150&&tu=20&"     << Values{150, none, none, 20, none} << "";
        QTest::newRow("nothing at all")        << ""                    << Values{} << "";
        QTest::newRow("text")                  << "tj=abc"              << Values{} << "no number tj=abc";
        QTest::newRow("a decimal comma")       << "rjg=0,5"             << Values{} << "no number rjg=0,5";
        QTest::newRow("a number and more")     << "pv=50W"              << Values{} << "no number pv=50W";
        QTest::newRow("infinite")              << "pv=1e999"            << Values{} << "no number pv=1e999";
        QTest::newRow("an empty value")        << "tj=&tu=20"           << Values{none, none, none, 20, none} << "empty tj=";
        QTest::newRow("a key alone")           << "rgk"                 << Values{} << "empty rgk";
        QTest::newRow("a value given twice")   << "tj=150&tj=140"       << Values{150, none, none, none, none} << "twice tj";
        QTest::newRow("an unknown key")        << "tj=150&tk=55"        << Values{150, none, none, none, none} << "not ours tk=55";
        QTest::newRow("a key in capitals")     << "TJ=150"              << Values{} << "not ours TJ=150";
        QTest::newRow("not ours at all")       << "section-2"           << Values{} << "not ours section-2";
        QTest::newRow("a long part, cut")      << "x=ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ" << Values{} << "not ours x=ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ…";
        // clang-format on
    }
    void read()
    {
        QFETCH(QString, fragment);
        QFETCH(Values, values);
        QFETCH(QString, faults);
        const DesignLink link = readDesignFragment(fragment.toStdString());
        QCOMPARE(faultsOf(link), faults);
        QCOMPARE(link.readWhole(), faults.isEmpty());
        for (const Quantity q : kQuantities) QVERIFY2(link.values[indexOf(q)] == values[indexOf(q)], namesOf(q).field);
    }

    void typedAsAUserTypesIt_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");  // the same value as a user types it
        QTest::addColumn<QString>("shows");  // what the field then shows
        // clang-format off
        QTest::newRow("within range")        << "tj=120"   << "DJ"  << "120"    << "120";
        QTest::newRow("above the range")     << "tj=500"   << "DJ"  << "500"    << "160";
        QTest::newRow("below the range")     << "tu=-5"    << "DU"  << "-5"     << "0";
        QTest::newRow("between two tenths")  << "rgk=1.25" << "RGK" << "1,25"   << "1,2";
        QTest::newRow("above, in tenths")    << "rjg=9"    << "RJG" << "9"      << "4";
        QTest::newRow("no power")            << "pv=0"     << "PV"  << "0"      << "1";
        QTest::newRow("a large power")       << "pv=1e300" << "PV"  << "1E+300" << "1E+300";
        // clang-format on
    }
    void typedAsAUserTypesIt()
    {
        // A link's value goes through the field's handlers: a value out of
        // range ends where typing it and leaving the field would, and the
        // results follow as they follow the typed value.
        QFETCH(QString, fragment);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shows);
        Window byHand;
        byHand.field(field.toStdString()).setText(typed.toStdString());
        raise(byHand.field(field.toStdString()).on.focusLost);

        Window linked;
        takeLink(linked, fragment.toStdString(), NumberFormat::german());
        QCOMPARE(QString::fromStdString(linked.field(field.toStdString()).text()), shows);
        QCOMPARE(shown(linked), shown(byHand));
    }

    void aLinkNotReadWholeIsNotTaken()
    {
        // Not one value of it: the window keeps every value it has.
        Window w;
        const auto before = shown(w);
        takeLink(w, "tj=150&rjg=abc&tu=20", NumberFormat::german());
        QCOMPARE(shown(w), before);
    }

    void aChangedAddressShowsWhatAPageOpenedWithItShows_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::newRow("some values") << "tj=120&pv=40";
        QTest::newRow("not read whole") << "tj=120&pv=abc";
        QTest::newRow("nothing") << "";
    }
    void aChangedAddressShowsWhatAPageOpenedWithItShows()
    {
        // A window whose user had changed every value, then given a new
        // address: the values it does not name go back to their start.
        QFETCH(QString, fragment);
        const NumberFormat fmt = NumberFormat::german();
        Window changed;
        setDesign(changed, fmt);
        typeDesignLink(changed.controls(), readDesignFragment(fragment.toStdString()), fmt, ValuesNotNamed::BackToStart,
                       [](Quantity) { return false; });
        Window opened;
        takeLink(opened, fragment.toStdString(), fmt);
        QCOMPARE(shown(changed), shown(opened));
    }

    void aFieldTheUserTypedIntoIsLeftAlone()
    {
        Window w;
        typeDesignLink(w.controls(), readDesignFragment("tj=150&tu=20"), NumberFormat::german(), ValuesNotNamed::Kept,
                       [](Quantity q) { return q == Quantity::AmbientTemperature; });
        QCOMPARE(w.field("DJ").text(), std::string("150"));
        QCOMPARE(w.field("DU").text(), std::string("30"));
    }

    void theNoticeSaysWhichPartAndWhy_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("notice");
        // clang-format off
        QTest::newRow("read whole")  << "tj=150" << "";
        QTest::newRow("no number")   << "tj=abc" << "Der Link ließ sich nicht lesen: Max. zulässige Sperrschichttemperatur „tj=abc“ ist keine Zahl. Tevaro zeigt die Startwerte.";
        QTest::newRow("two faults")  << "pv=&x=1" << "Der Link ließ sich nicht lesen: Max. Verlustleistung des Halbleiters „pv=“ ist leer; „x=1“ ist kein Wert von Tevaro. Tevaro zeigt die Startwerte.";
        QTest::newRow("twice")       << "rgk=1&rgk=2" << "Der Link ließ sich nicht lesen: Wärmeübergangswiderstand zwischen Halbleitergehäuse und Kühlkörper „rgk“ steht zweimal darin. Tevaro zeigt die Startwerte.";
        // clang-format on
    }
    void theNoticeSaysWhichPartAndWhy()
    {
        QFETCH(QString, fragment);
        QFETCH(QString, notice);
        QCOMPARE(QString::fromStdString(designLinkNotice(readDesignFragment(fragment.toStdString()))), notice);
    }
};

QTEST_APPLESS_MAIN(TestDesignLink)
#include "test_design_link.moc"
