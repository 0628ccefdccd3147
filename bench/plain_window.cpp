// The yardstick for Tevaro's start-up: a plain Qt window with as many controls
// of the same kinds (47 labels, one of them hidden, 8 line edits, 5 scroll
// bars), short texts, the default font, no images and no logic.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Plain");
    window.setFixedSize(370, 339);

    auto* top = new QLabel("Plain window", &window);
    top->setGeometry(0, 0, 370, 57);
    for (int i = 0; i < 46; ++i) {
        auto* label = new QLabel(QString::number(i * 10), &window);
        label->setGeometry(4 + (i % 8) * 45, 60 + (i / 8) * 46, 40, 17);
        label->setVisible(i != 45);
    }
    for (int i = 0; i < 8; ++i)
        (new QLineEdit(QString::number(i + 1), &window))->setGeometry(4 + (i % 4) * 90, 260 + (i / 4) * 38, 57, 33);
    for (int i = 0; i < 5; ++i) {
        auto* bar = new QScrollBar(Qt::Horizontal, &window);
        bar->setGeometry(112, 88 + i * 40, 249, 17);
        bar->setRange(0, 80);
    }

    window.show();
    return QApplication::exec();
}
