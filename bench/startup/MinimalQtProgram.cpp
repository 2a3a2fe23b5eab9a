// The yardstick for the start-up benchmark: the least a Qt Widgets program
// with a main window does: the application object, an 800 x 573 main window
// with a menu bar and a label, shown at once.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("A label")));
    window.resize(800, 573);
    window.show();
    return application.exec();
}
