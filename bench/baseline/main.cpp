// The floor for start-up time and memory: the cheapest Qt Widgets program with the same kinds of
// standard widgets as komponenty, in an 800 x 600 window, and nothing else.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

// Places plain widgets at fixed coordinates, with no layouts and no signals connected, then shows
// the window and runs the event loop until it quits.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Declared after the application, so it is destroyed first, and it deletes the children
    // created below with a bare new.
    QWidget window;
    window.setWindowTitle("Baseline");
    window.resize(800, 600);
    // Two equal columns: controls 121 wide end at x = 137 and 311, left of the large memo at 368.
    for (int column : {16, 190}) {
        (new QLabel("Label", &window))->move(column, 8);
        (new QLineEdit("Edit", &window))->setGeometry(column, 40, 121, 21);
        (new QPushButton("Button", &window))->setGeometry(column, 80, 121, 25);
        // The radio buttons are the box's children, so their positions count from its corner (8,
        // 16 is 24, 144 in the first column's window coordinates) and each box keeps its own
        // exclusive choice.
        auto* box = new QGroupBox("GroupBox", &window);
        box->setGeometry(column, 128, 121, 65);
        (new QRadioButton("Radio 1", box))->setGeometry(8, 16, 113, 17);
        (new QRadioButton("Radio 2", box))->setGeometry(8, 40, 113, 17);
        (new QCheckBox("CheckBox", &window))->setGeometry(column, 208, 97, 17);
        (new QPlainTextEdit("Memo", &window))->setGeometry(column, 231, 121, 89);
        (new QWidget(&window))->setGeometry(column, 336, 121, 97);
    }
    (new QSlider(Qt::Horizontal, &window))->setGeometry(16, 449, 121, 33);
    (new QProgressBar(&window))->setGeometry(190, 510, 136, 25);
    (new QSpinBox(&window))->setGeometry(16, 500, 121, 33);
    (new QPlainTextEdit("Memo", &window))->setGeometry(368, 40, 409, 495);
    (new QCheckBox("CheckBox", &window))->setGeometry(480, 16, 121, 17);
    // Shown last, so the children appear with it; one added afterwards would need its own show().
    window.show();
    return application.exec();
}
