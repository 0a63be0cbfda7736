// The program's entry: until the main window lands, an empty frameless window of its size.
#include <QApplication>
#include <QLocale>
#include <QWidget>
#include <clocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No conversion may follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("  Velmora"));
    window.resize(1096, 606);
    window.show();
    return app.exec();
}
