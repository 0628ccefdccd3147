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
