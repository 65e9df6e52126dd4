// A window that drags one file, as a file manager does, for the window test: a press of the
// left button on it starts the drag of the file named on the command line.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class TDragSource : public QWidget {
public:
  explicit TDragSource(QString AFile) : FFile(std::move(AFile)) {
    setWindowTitle(QStringLiteral("drag source"));
    resize(200, 120);
  }

protected:
  void mousePressEvent(QMouseEvent *AEvent) override {
    if (AEvent->button() != Qt::LeftButton) return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(FFile)});
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  }

private:
  QString FFile;
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  TDragSource source(QString::fromLocal8Bit(argv[1]));
  source.move(700, 100);
  source.show();
  return app.exec();
}
