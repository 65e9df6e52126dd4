#include "app/window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>
#include <algorithm>

#include "app/chart_setup/column_series.h"
#include "app/chart_setup/line_chart_setup.h"
#include "app/loader/data_file_loader.h"
#include "app/loader/lenient_reader.h"
#include "app/loader/load_failure.h"
#include "app/window/load_progress.h"
#include "chart/core/chart.h"
#include "chart/series/line_series.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/application.h"
#include "platform/busy_cursor.h"
#include "platform/scope_guard.h"

namespace velloran {

namespace {

constexpr int kChartHeight = 349;
// Beside the rightmost control, as the left margin of the first.
constexpr int kControlMargin = 15;

QPushButton *NewButton(QWidget *AParent, const char *ACaption, QRect AGeometry) {
  auto *button = new QPushButton(QString::fromUtf8(ACaption), AParent);
  button->setGeometry(AGeometry);
  return button;
}

} // namespace

TfrmMain::TfrmMain() {
  setWindowTitle(QStringLiteral("Velloran"));
  setGeometry(366, 162, 617, 405);

  // Created in the order of the window's description, which is also their order as children.
  btnClose = NewButton(this, "Close", QRect(216, 13, 75, 25));
  chMain = new TChart(this);
  chMain->setParent(this);
  chMain->SetBounds(0, 56, 617, kChartHeight);
  cbLog = new QCheckBox(QStringLiteral("Log10"), this);
  // The stated width of 52 pixels clips the caption in Qt 6.4's default font. Pinned by
  // MainWindow.IsBuiltAsItsDescriptionSays.
  cbLog->setGeometry(131, 15, std::max(52, cbLog->sizeHint().width()), 19);
  btnLoadData = NewButton(this, "Load Data", QRect(15, 13, 91, 25));
  const TLineChartParts parts = SetUpLineChart(*chMain, this);
  AxisTransform = parts.AxisTransform;
  AxisTransformLog = parts.AxisTransformLog;
  sLine = parts.Line;

  FColumnSeries = {sLine};
  KeepControlsClearOfTheChart();
  setAcceptDrops(true);
  FLoadProgress = std::make_unique<TLoadProgress>(*this, *chMain, *btnLoadData);

  setTabOrder(btnClose, chMain);
  setTabOrder(chMain, cbLog);
  setTabOrder(cbLog, btnLoadData);

  connect(btnClose, &QPushButton::clicked, this,
          [this] { ReportErrors([this] { btnCloseClick(btnClose); }); });
  connect(cbLog, &QCheckBox::stateChanged, this,
          [this] { ReportErrors([this] { cbLogChange(cbLog); }); });
  connect(btnLoadData, &QPushButton::clicked, this,
          [this] { ReportErrors([this] { btnLoadDataClick(btnLoadData); }); });
}

TfrmMain::~TfrmMain() {
  // The owned components (series, chains, the chart) go before the child widgets.
  BeginDestroy();
  DestroyComponents();
}

void TfrmMain::btnCloseClick(QObject *) { close(); }

void TfrmMain::cbLogChange(QObject *) { AxisTransformLog->SetEnabled(cbLog->isChecked()); }

void TfrmMain::btnLoadDataClick(QObject *) {
  if (FLoadProgress->Running()) return; // a file dropped while a load runs
  const TBusyCursor busy;
  if (FLenient) {
    LoadLenient();
    return;
  }
  TLoadSettings settings;
  settings.Monitor = FLoadProgress.get();
  FLoadProgress->Start();
  try {
    RunThenUndo([&] { LoadDataFile(FDataFileName.toStdString(), *sLine->ListSource(), settings); },
                [this] { FLoadProgress->Finish(); });
  } catch (const EAbandoned &) {
    // Asked for: the pairs read so far stay, as after a failure.
  } catch (const EInOutError &AError) {
    throw EInOutError(
        AError.ErrorCode(),
        DescribeLoadFailure(QFileInfo(FDataFileName).fileName().toStdString(), AError));
  }
}

void TfrmMain::closeEvent(QCloseEvent *AEvent) {
  FLoadProgress->Abandon();
  QWidget::closeEvent(AEvent);
}

void TfrmMain::SetDataFileName(const QString &AFileName) {
  // Resolved now: the folder the program was started in, whatever happens later.
  FDataFileName = QFileInfo(AFileName).absoluteFilePath();
  setWindowTitle(QFileInfo(AFileName).fileName() + QStringLiteral(" - Velloran"));
}

void TfrmMain::SetLenientReading(const std::vector<TColumnPair> &AColumns) {
  FLenient = true;
  FColumns = AColumns;
}

void TfrmMain::LoadLenient() {
  FLoadProgress->Start();
  TLenientReading reading;
  RunThenUndo(
      [&] { reading = ReadLenient(FDataFileName.toStdString(), FColumns, FLoadProgress.get()); },
      [this] { FLoadProgress->Finish(); });
  AddColumnSeries(*chMain, FColumnSeries, reading, FColumns, this);
  // Abandoned: what was read is drawn, and the user knows why it is not all.
  const std::string report = reading.Abandoned ? "" : reading.Report();
  if (report.empty()) return;
  // Not an error: the rest of the file is drawn. Told once, without stopping the window.
  auto *notice = new QMessageBox(QMessageBox::Information, windowTitle(),
                                 QFileInfo(FDataFileName).fileName() + QStringLiteral(": ") +
                                     QString::fromStdString(report),
                                 QMessageBox::Ok, this);
  notice->setAttribute(Qt::WA_DeleteOnClose);
  notice->setModal(false);
  notice->show();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *AEvent) {
  const QList<QUrl> urls = AEvent->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile()) AEvent->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *AEvent) {
  const QList<QUrl> urls = AEvent->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  AEvent->acceptProposedAction();
  SetDataFileName(urls.front().toLocalFile());
  ReportErrors([this] { btnLoadDataClick(btnLoadData); });
}

// The chart keeps its 349 pixels along the bottom edge, so a window any smaller would let it
// cover the controls above it, Close among them.
void TfrmMain::KeepControlsClearOfTheChart() {
  int right = 0;
  int bottom = 0;
  for (const QWidget *control : {static_cast<QWidget *>(btnClose), static_cast<QWidget *>(cbLog),
                                 static_cast<QWidget *>(btnLoadData)}) {
    right = std::max(right, control->geometry().right() + 1);
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  setMinimumSize(right + kControlMargin, std::max(bottom, chMain->Top()) + kChartHeight);
}

void TfrmMain::resizeEvent(QResizeEvent *AEvent) {
  QWidget::resizeEvent(AEvent);
  AlignChartToBottom();
}

// The chart keeps its height and takes the whole width along the bottom edge.
void TfrmMain::AlignChartToBottom() {
  chMain->SetBounds(0, height() - kChartHeight, width(), kChartHeight);
}

} // namespace velloran
