#include <span>

#include <QApplication>

#include "editor/app/application.h"

int main(int argc, char** argv) {
    // Takes Qt's own options out of the arguments.
    const QApplication qt(argc, argv);
    const auto arguments = std::span(argv, argc).subspan(1);

    editor::CTolvernApp app;
    app.InitInstance({arguments.begin(), arguments.end()});
    return QApplication::exec();
}
