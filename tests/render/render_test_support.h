// tests/render/render_test_support.h
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace velloran::render_test {

inline const QString kRenderProgram = QStringLiteral(VELLORAN_RENDER_PROGRAM);
inline const QString kSampleData = QStringLiteral(VELLORAN_SAMPLE_DATA);

struct TRunResult {
  int ExitCode = -1;
  std::string Err;
  std::string Out;
};

// Runs AProgram on the offscreen platform, with AInput on its standard input. Qt's note
// about a missing runtime folder is kept out of the error output by giving it one.
inline TRunResult RunProgram(const QString &AProgram, const QStringList &AArgs,
                             const QByteArray &AInput = {}) {
  static QTemporaryDir runtimeDir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(AProgram, AArgs);
  if (!process.waitForStarted()) return {};
  process.write(AInput);
  process.closeWriteChannel();
  process.waitForFinished(60000);
  TRunResult result;
  result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.Err = process.readAllStandardError().toStdString();
  result.Out = process.readAllStandardOutput().toStdString();
  return result;
}

inline TRunResult RunRender(const QStringList &AArgs, const QByteArray &AInput = {}) {
  return RunProgram(kRenderProgram, AArgs, AInput);
}

// The files in ADir, to show that a failed run wrote none (not even a temporary one).
inline QStringList FilesIn(const QString &ADir) {
  return QDir(ADir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Keeps AImage as AName.png in $VELLORAN_PICTURES, when that is set, for a person to look at.
inline void KeepPicture(const QImage &AImage, const char *AName) {
  const QByteArray folder = qgetenv("VELLORAN_PICTURES");
  if (!folder.isEmpty()) AImage.save(QString::fromLocal8Bit(folder) + "/" + AName + ".png");
}

// The share of pixels (0 .. 1) whose colours differ by more than AChannelTolerance in some
// channel; 1 when the sizes differ.
inline double DifferingShare(const QImage &AA, const QImage &AB, int AChannelTolerance) {
  if (AA.size() != AB.size() || AA.isNull()) return 1;
  const QImage a = AA.convertToFormat(QImage::Format_RGB32);
  const QImage b = AB.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
    const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                              std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                              std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
      if (d > AChannelTolerance) ++differing;
    }
  }
  return double(differing) / (double(a.width()) * a.height());
}

} // namespace velloran::render_test
