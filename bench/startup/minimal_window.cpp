// The yardstick for tarifex's start-up: a plain Qt Widgets main window of the same shape (a menu,
// two line edits, three buttons) with nothing else.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(587, 272);
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
  file->addAction(QStringLiteral("&Schließen"), &window, &QWidget::close);
  window.menuBar()->addAction(QStringLiteral("&Info"));
  (new QLineEdit(client))->setGeometry(224, 56, 153, 25);
  (new QLineEdit(client))->setGeometry(224, 128, 153, 25);
  (new QPushButton(QStringLiteral("&KostO"), client))->setGeometry(448, 40, 129, 41);
  (new QPushButton(QStringLiteral("&BRAGO"), client))->setGeometry(448, 112, 129, 41);
  (new QPushButton(QStringLiteral("&GKG"), client))->setGeometry(448, 184, 129, 41);
  window.show();
  return QApplication::exec();
}
