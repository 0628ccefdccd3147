// What typing a new ambient temperature costs: the text "45" (then "30" back)
// going through every nested handler and both calculations, on the plain model
// and on the Qt widgets (offscreen).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

#include "form/heat_sink_form.h"
#include "plain/plain_window.h"
#include "qt/main_window.h"

namespace {

// Each iteration walks the road twice: "45" in, "30" back.
void perRoad(benchmark::State& state)
{
    state.counters["per_road"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TypeAmbientPlain(benchmark::State& state)
{
    tevaro::PlainWindow w;
    tevaro::HeatSinkForm logic(w.controls(), tevaro::NumberFormat::german());
    tevaro::PlainTextField& du = w.field("DU");
    for (auto _ : state) {
        du.edit("45");
        du.edit("30");
        benchmark::DoNotOptimize(w.field("RK").text());
    }
    perRoad(state);
}
BENCHMARK(TypeAmbientPlain);

void TypeAmbientQt(benchmark::State& state)
{
    tevaro::MainWindow window(tevaro::numberFormatOf(QLocale(QLocale::German, QLocale::Germany)));
    window.show();
    auto* du = window.findChild<QLineEdit*>("DU");
    auto* rk = window.findChild<QLineEdit*>("RK");
    for (auto _ : state) {
        du->setText("45");
        du->setText("30");
        benchmark::DoNotOptimize(rk->text());
    }
    perRoad(state);
}
BENCHMARK(TypeAmbientQt);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
