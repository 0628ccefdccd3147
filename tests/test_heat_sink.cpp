// The heat-sink formula on its own: operating point in, results out.

#include <QtTest>
#include <limits>
#include <map>

#include "engine/heat_sink.h"

using namespace tevaro;

namespace {

// The operating point from values given by their quantities.
OperatingPoint pointOf(const std::map<Quantity, double>& values)
{
    return operatingPointOf([&](Quantity q) { return values.at(q); });
}

OperatingPoint pointOf(double junction, double ambient, double power, double junctionToCase, double caseToSink)
{
    return pointOf({{Quantity::JunctionTemperature, junction},
                    {Quantity::AmbientTemperature, ambient},
                    {Quantity::PowerLoss, power},
                    {Quantity::JunctionToCaseResistance, junctionToCase},
                    {Quantity::CaseToSinkResistance, caseToSink}});
}

QString shown(const HeatSink& sink, Result r) { return QString::fromStdString(sink[r]); }

// The point the dependence test starts from: the middle of each value's
// range, and the power, which has no upper bound, at 40 W (ϑj 120 °C,
// RthjG 2 K/W, P_V 40 W, ϑu 40 °C, RthGK 2 K/W today); and the same point
// with one value a tenth of its range higher (the power 10 W higher).
double middleOf(Quantity q)
{
    const SliderBackedValue* value = operatingValue(q).sliderBacked();
    return value ? (value->lower + value->upper) / 2 : 40;
}
OperatingPoint pointMoving(Quantity moved)
{
    return operatingPointOf([moved](Quantity q) {
        const SliderBackedValue* value = operatingValue(q).sliderBacked();
        const double step = value ? (value->upper - value->lower) / 10 : 10;
        return middleOf(q) + (q == moved ? step : 0);
    });
}

// The results that do not depend on a value: the heat sink's maximum
// temperature is ϑu + R_thK · P_V = ϑj − P_V · (RthjG + RthGK), whatever ϑu.
// Every other value moves every result.
bool dependsOn(Result r, Quantity q) { return !(r == Result::MaximumTemperature && q == Quantity::AmbientTemperature); }

}  // namespace

class TestHeatSink : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<double>("junction");
        QTest::addColumn<double>("ambient");
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("junctionToCase");
        QTest::addColumn<double>("caseToSink");
        QTest::addColumn<QString>("allDigits");
        QTest::addColumn<QString>("rk");
        QTest::addColumn<QString>("tk");
        QTest::addColumn<QString>("mk");
        QTest::addColumn<bool>("possible");
        // clang-format off
        //                                          ϑj     ϑu    P_V     RthjG  RthGK   all digits             RK        TK      MK      possible
        QTest::newRow("initial inputs")         << 160. << 30. << 50.   << 0.5 << 1.0 << "1,1"               << "1,10"   << "55"  << "85"  << true;
        QTest::newRow("rounds half up")         << 150. << 25. << 40.   << 0.6 << 0.3 << "2,225"             << "2,23"   << "89"  << "114" << true;
        QTest::newRow("long quotient")          << 120. << 45. << 17.   << 0.7 << 1.1 << "2,61176470588235"  << "2,61"   << "44"  << "89"  << true;
        QTest::newRow("small margin")           << 90.  << 80. << 100.  << 0.0 << 0.0 << "0,1"               << "0,10"   << "10"  << "90"  << true;
        QTest::newRow("whole result")           << 160. << 0.  << 10.   << 4.0 << 4.0 << "8"                 << "8,00"   << "80"  << "80"  << true;
        QTest::newRow("one watt")               << 160. << 30. << 1.    << 0.5 << 1.0 << "128,5"             << "128,50" << "128" << "158" << true;
        QTest::newRow("exactly zero")           << 100. << 40. << 30.   << 1.2 << 0.8 << "0"                 << "0,00"   << "0"   << "40"  << false;
        QTest::newRow("below a half hundredth") << 80.  << 70. << 2001. << 0.0 << 0.0 << "0,00499750124937531" << "0,00" << "0"   << "70"  << false;
        QTest::newRow("a half hundredth")       << 80.  << 70. << 2000. << 0.0 << 0.0 << "0,005"             << "0,01"   << "20"  << "90"  << true;
        QTest::newRow("negative")               << 160. << 30. << 50.   << 4.0 << 4.0 << "-5,4"              << "-5,40"  << "-270" << "-240" << false;
        QTest::newRow("tiny normal power")      << 160. << 30. << 1e-290 << 0.5 << 1.0 << "1,3E+292"         << QString("13") + QString(291, '0') + ",00" << "130" << "160" << true;
        // clang-format on
    }

    void table()
    {
        QFETCH(double, junction);
        QFETCH(double, ambient);
        QFETCH(double, power);
        QFETCH(double, junctionToCase);
        QFETCH(double, caseToSink);
        QFETCH(QString, allDigits);
        QFETCH(QString, rk);
        QFETCH(QString, tk);
        QFETCH(QString, mk);
        QFETCH(bool, possible);

        const auto sink =
            sizeHeatSink(pointOf(junction, ambient, power, junctionToCase, caseToSink), NumberFormat::german());
        QVERIFY(sink.has_value());
        QCOMPARE(QString::fromStdString(sink->resistanceAllDigits), allDigits);
        QCOMPARE(shown(*sink, Result::Resistance), rk);
        QCOMPARE(shown(*sink, Result::TemperatureRise), tk);
        QCOMPARE(shown(*sink, Result::MaximumTemperature), mk);
        QCOMPARE(sink->possible, possible);
    }

    void quotientNotFinite_data()
    {
        QTest::addColumn<double>("power");
        QTest::newRow("subnormal power") << 1e-320;
        QTest::newRow("zero power") << 0.0;
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN();
    }

    void quotientNotFinite()
    {
        // No heat sink can do, and there is nothing to write.
        QFETCH(double, power);
        QVERIFY(!sizeHeatSink(pointOf(160, 30, power, 0.5, 1.0), NumberFormat::german()).has_value());
    }

    // The formula reads every operating value: one that it leaves out moves
    // no result, and its rows here fail.
    void eachValueMovesEachResultOfIt_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("result");
        for (const Quantity q : kQuantities)
            for (std::size_t r = 0; r < kResultCount; ++r)
                QTest::addRow("quantity %d, result %d", int(indexOf(q)), int(r)) << int(indexOf(q)) << int(r);
    }
    void eachValueMovesEachResultOfIt()
    {
        QFETCH(int, quantity);
        QFETCH(int, result);
        const auto q = static_cast<Quantity>(quantity);
        const auto r = static_cast<Result>(result);
        const auto before = sizeHeatSink(operatingPointOf(middleOf), NumberFormat::german());
        const auto after = sizeHeatSink(pointMoving(q), NumberFormat::german());
        QVERIFY(before && after);
        if (dependsOn(r, q)) QVERIFY2(shown(*after, r) != shown(*before, r), qPrintable(shown(*before, r)));
        else QCOMPARE(shown(*after, r), shown(*before, r));
    }

    void dotLocale()
    {
        const auto sink = sizeHeatSink(pointOf(150, 25, 40, 0.6, 0.3), NumberFormat::english());
        QVERIFY(sink.has_value());
        QCOMPARE(sink->resistanceAllDigits, std::string("2.225"));
        QCOMPARE(shown(*sink, Result::Resistance), QString("2.23"));
        QCOMPARE(shown(*sink, Result::TemperatureRise), QString("89"));
    }
};

QTEST_APPLESS_MAIN(TestHeatSink)
#include "test_heat_sink.moc"
