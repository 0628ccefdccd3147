// Reading and writing number texts under a German locale, and bad input.

#include <QtTest>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/number_text.h"

using namespace tevaro;

namespace {
// Every test except otherLocales reads and writes with this German format.
const NumberFormat de = NumberFormat::german();
// Turns results into QString so QCOMPARE compares and prints both sides as text.
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text, whether it must read as a number, and the value it reads as.
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "0,5" << true << 0.5;
        QTest::newRow("trailing zero") << "1,10" << true << 1.1;
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("no fraction digits") << "5," << true << 5.0;
        // In German the dot groups thousands, so 1.000 reads as one thousand.
        QTest::newRow("group separator") << "1.000" << true << 1000.0;
        QTest::newRow("groups and decimals") << "1.234.567,5" << true << 1234567.5;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("exponent upper, signed") << "2,5E-2" << true << 0.025;
        QTest::newRow("blanks and sign") << "  -3,25 " << true << -3.25;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("largest double") << "1,7976931348623157E308" << true << std::numeric_limits<double>::max();
        // A value too small for a double reads as zero, while one too large is rejected, as the
        // overflow row shows.
        QTest::newRow("underflow reads as zero") << "1e-400" << true << 0.0;
        QTest::newRow("smallest subnormal") << "5e-324" << true << 4.9406564584124654e-324;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("lone separator") << "," << false << 0.0;
        QTest::newRow("lone group separator") << "." << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing letters") << "12a" << false << 0.0;
        QTest::newRow("two separators") << "1,2,3" << false << 0.0;
        // A group separator after the decimal comma is rejected.
        QTest::newRow("group after decimals") << "1,000.5" << false << 0.0;
        // A group separator must sit between digits; at either end it is rejected.
        QTest::newRow("leading group separator") << ".5" << false << 0.0;
        QTest::newRow("trailing group separator") << "5." << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("exponent lone sign") << "1e+" << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("largest double as written")
            << "1,79769313486232E+308" << true << std::numeric_limits<double>::max();
        QTest::newRow("negative largest as written")
            << "-1,79769313486232E+308" << true << -std::numeric_limits<double>::max();
        QTest::newRow("just past the largest as written") << "1,797693134862321E+308" << false << 0.0;
        QTest::newRow("next written value") << "1,79769313486233E+308" << false << 0.0;
        QTest::newRow("huge exponent") << "1e99999999999999999999999" << false << 0.0;
        // Only ASCII digits count; other scripts' digits, inner blanks, currency signs, hex
        // prefixes and the word inf are rejected.
        QTest::newRow("arabic-indic digits") << "٣" << false << 0.0;
        QTest::newRow("fullwidth digit") << "５" << false << 0.0;
        QTest::newRow("inner blank") << "1 000" << false << 0.0;
        QTest::newRow("symbols") << "€5" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("infinity word") << "inf" << false << 0.0;
    }

    // ReadNumber and IsNumber must agree on every row; the value is compared only for rows that
    // are numbers.
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::string t = text.toStdString();
        const auto read = ReadNumber(t, de);
        QCOMPARE(read.has_value(), isNumber);
        QCOMPARE(IsNumber(t, de), isNumber);
        if (isNumber) QCOMPARE(*read, value);
    }

    void hugeTexts()
    {
        const std::string digits(100000, '7');
        QVERIFY(!IsNumber(digits, de));  // 7.7e99999 overflows
        // A fraction of any length is read and rounded to the nearest double.
        QCOMPARE(*ReadNumber("0," + digits, de), 0.7777777777777778);
        // Leading zeros of any length are accepted.
        QCOMPARE(*ReadNumber(std::string(100000, '0') + "1", de), 1.0);
        QVERIFY(!IsNumber(std::string(100000, ','), de));
        QVERIFY(!IsNumber(std::string(100000, '-'), de));
        std::string grouped = "1";
        // Each added .000 is a valid group, so only the magnitude of 1e3000 makes the text fail.
        for (int i = 0; i < 1000; ++i) grouped += ".000";
        QVERIFY(!IsNumber(grouped, de));                  // 1e3000
        QCOMPARE(FormatTwoDecimals(digits, de), digits);  // too long to spell out: unchanged
    }

    void otherLocales()
    {
        const NumberFormat en = NumberFormat::english();
        // The English format swaps the roles: comma groups and dot separates decimals.
        QCOMPARE(*ReadNumber("1,234.5", en), 1234.5);
        QCOMPARE(WriteNumber(0.5, en), std::string("0.5"));
        // Rounding happens on the written digits, half up, so 2.225 becomes 2.23 in English as
        // well.
        QCOMPARE(FormatTwoDecimals("2.225", en), std::string("2.23"));
        // The first member is the decimal separator and the second the group separator, matching
        // its use in test_page_markup.
        const NumberFormat fr{",", "\u202f"};  // a narrow no-break space groups digits
        QCOMPARE(*ReadNumber("1\u202f000,25", fr), 1000.25);
        // Under this format the dot is neither separator, so 1.000 is not a number.
        QVERIFY(!IsNumber("1.000", fr));
    }

    // Values are written with 15 significant digits, in fixed notation from 1e-4 up to below 1e15,
    // otherwise with an exponent that has a sign and at least two digits.
    void writeNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 0.5 << "0,5";
        QTest::newRow("whole") << 55.0 << "55";
        QTest::newRow("15 significant digits") << 1.1000000000000001 << "1,1";
        QTest::newRow("fixed down to 1e-4") << 0.0001 << "0,0001";
        QTest::newRow("exponent below 1e-4") << 0.00001 << "1E-05";
        QTest::newRow("exponent from 1e15") << 1e15 << "1E+15";
        QTest::newRow("fixed up to 1e14") << 123456789012345.0 << "123456789012345";
        // Rounding 999999999999999.9 to 15 digits gives 1e15, so the exponent form is used.
        QTest::newRow("rounding reaches 1e15") << 999999999999999.9 << "1E+15";
        QTest::newRow("mantissa with decimals") << -2.5e-7 << "-2,5E-07";
        QTest::newRow("three-digit exponent") << 1e300 << "1E+300";
        // 4.1 - 4 is not exactly 0.1, and 15 significant digits show the difference.
        QTest::newRow("difference of floats") << 4.1 - 4 << "0,0999999999999996";
        QTest::newRow("product") << 0.3 * 10 << "3";
        QTest::newRow("negative") << -45.25 << "-45,25";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero is written without a sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("two-decimal value") << 2.225 << "2,225";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "∞";
    }

    void writeNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(q(WriteNumber(value, de)), text);
    }

    // Integers are written plainly, with a minus sign for negatives.
    void integersAndPositions()
    {
        QCOMPARE(WriteInteger(160), std::string("160"));
        QCOMPARE(WriteInteger(0), std::string("0"));
        QCOMPARE(WriteInteger(-20), std::string("-20"));
        // ToPosition rounds half to even: 2.5 gives 2, 3.5 gives 4, 25.5 gives 26 and -2.5 gives
        // -2; beyond the 16-bit range it clamps to 32767 or -32768, and NaN gives 0.
        const std::pair<double, int> positions[] = {{2.5, 2},        {3.5, 4},
                                                    {12.5, 12},      {25.5, 26},
                                                    {150.5, 150},    {-2.5, -2},
                                                    {2.4, 2},        {2.6, 3},
                                                    {0.25 * 10, 2},  {0.35 * 10, 4},
                                                    {1.26 * 10, 13}, {1e9, 32767},
                                                    {-1e9, -32768},  {std::numeric_limits<double>::quiet_NaN(), 0}};
        for (const auto& [value, position] : positions) QCOMPARE(int(ToPosition(value)), position);
        // TextToPosition reads the German text, then rounds the same way: 25,5 gives 26 and 24,5
        // gives 24.
        QCOMPARE(int(TextToPosition("25,5", de)), 26);
        QCOMPARE(int(TextToPosition("24,5", de)), 24);
        QCOMPARE(FloorWhole(2.3 * 10), 23.0);
        QCOMPARE(FloorWhole(0.0999999999999996 * 10), 0.0);
        // FloorWhole rounds towards minus infinity, so -0.5 gives -1, not 0.
        QCOMPARE(FloorWhole(-0.5), -1.0);
    }

    // Rows pair a German text with its two-decimal form, rounded half up on the written digits and
    // away from zero for negatives.
    void formatTwoDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("pads") << "1,1"
                              << "1,10";
        QTest::newRow("half up on the digits") << "2,225"
                                               << "2,23";
        QTest::newRow("1,005") << "1,005"
                               << "1,01";
        QTest::newRow("whole") << "8"
                               << "8,00";
        QTest::newRow("tiny") << "0,00499750124937531"
                              << "0,00";
        QTest::newRow("exponent") << "1E-05"
                                  << "0,00";
        QTest::newRow("carry into the integer") << "0,995"
                                                << "1,00";
        QTest::newRow("carry adds a digit") << "99,999"
                                            << "100,00";
        QTest::newRow("negative away from zero") << "-2,225"
                                                 << "-2,23";
        // A negative value rounding to zero is written without a minus sign.
        QTest::newRow("negative to zero") << "-0,001"
                                          << "0,00";
        QTest::newRow("large exponent") << "1,5E+20"
                                        << "150000000000000000000,00";
        QTest::newRow("just under half") << "0,0049"
                                         << "0,00";
        QTest::newRow("exactly half") << "0,005"
                                      << "0,01";
        // Text that is not a number, including the empty text, is returned unchanged.
        QTest::newRow("not a number") << "abc"
                                      << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }

    void formatTwoDecimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        QCOMPARE(q(FormatTwoDecimals(text.toStdString(), de)), formatted);
    }

    void roundTripsThroughText()
    {
        // Every value shown reads back as itself rounded to 15 significant digits.
        const double values[] = {0.1,      1.0 / 3, 2.0 / 3 * 1e-5,     123.456, 1e-300, 6.02214076e23,
                                 -7.5e-12, 5e-324,  1.7976931348623e308};
        for (double x : values) {
            // Each value is written in German and read back; the read must succeed.
            const auto back = ReadNumber(WriteNumber(x, de), de);
            QVERIFY(back.has_value());
            char rounded[40];
            // %.14e prints one digit before the point and 14 after, 15 significant digits, in the
            // C locale with a dot.
            const int n = std::snprintf(rounded, sizeof rounded, "%.14e", x);
            double expected = 0;
            // from_chars parses the dotted text independently of any locale, giving the 15-digit
            // value to expect.
            std::from_chars(rounded, rounded + n, expected);
            // The comparison is exact: the value read back equals the 15-digit rounding, not the
            // original double.
            QCOMPARE(*back, expected);
        }
        // The largest double rounds up past itself at 15 digits and still reads back.
        const double largest = std::numeric_limits<double>::max();
        QCOMPARE(WriteNumber(largest, de), std::string("1,79769313486232E+308"));
        QCOMPARE(*ReadNumber(WriteNumber(largest, de), de), largest);
    }
};

// No QApplication is built, as these tests call only the number functions.
QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
