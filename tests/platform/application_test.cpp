/*
 * Checks how exceptions thrown in event handlers, paints and timer ticks come out of the Qt event
 * loop, and when key state changes. The fixture hooks itself into the application object and
 * gathers messages in a vector; a test queues an event whose handler throws, then runs the event
 * loop until the message is there. Dialog tests clear the hook, so the error goes to a message box
 * that a timer must read and close. The hook belongs to an object shared by the tests, so it is
 * put back after each one.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/custom_control.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"
#include "platform/timer.h"

namespace velloran {
namespace {

// User + 1 lies in the range Qt leaves to programs, so none of Qt's own events is taken for it.
const QEvent::Type kThrowEvent = QEvent::Type(QEvent::User + 1);

// Throws from its event handler whatever it is told to.
class Thrower : public QObject {
public:
  std::function<void()> error;
  bool inEvent = false;

protected:
  bool event(QEvent *AEvent) override {
    if (AEvent->type() != kThrowEvent) return QObject::event(AEvent);
    inEvent = true;
    // The destructor also runs while the exception from error() unwinds the stack. A report made
    // after the handler was left therefore finds inEvent false, one made from within it finds
    // true.
    struct Leave {
      bool &flag;
      ~Leave() { flag = false; }
    } leave{inEvent};
    error();
    return true;
  }
};

class FailingControl : public TCustomControl {
protected:
  void Paint() override {
    TCustomControl::Paint();
    throw Exception("Paint failed");
  }
};

// Collects what reaches OnException; puts the previous hook back afterwards.
class ApplicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(Application(), nullptr);
    FSaved = Application()->OnException();
    Application()->SetOnException(TExceptionEvent(this, &ApplicationTest::Record));
  }
  void TearDown() override { Application()->SetOnException(FSaved); }

  void Record(const Exception &AError) {
    messages.push_back(AError.Message());
    // Once true it stays true, so a later report outside the event cannot hide an early one.
    reportedInsideEvent = reportedInsideEvent || thrower.inEvent;
  }

  // Nothing is thrown here: the event is queued, Qt owns it, and the error comes when the event
  // loop runs. The thrower holds one function, so a second call before the first event is handled
  // would make both events throw the second error.
  void PostThrow(std::function<void()> AError) {
    thrower.error = std::move(AError);
    QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
  }

  // Runs the event loop until at least ACount messages are there, and gives false after two
  // seconds without them. Surplus messages pass, so tests that care compare the vector afterwards.
  bool WaitForMessages(size_t ACount) {
    return QTest::qWaitFor([&] { return messages.size() >= ACount; }, 2000);
  }

  Thrower thrower;
  std::vector<std::string> messages;
  bool reportedInsideEvent = false;

private:
  TExceptionEvent FSaved;
};

TEST_F(ApplicationTest, AnErrorFromAnEventHandlerReachesOnExceptionAfterTheEvent) {
  PostThrow([] { throw EConvertError("\"abc\" is not a valid floating point value"); });
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_EQ(messages, (std::vector<std::string>{"\"abc\" is not a valid floating point value"}));
  EXPECT_FALSE(reportedInsideEvent);
}

TEST_F(ApplicationTest, ErrorsOfOtherKindsCarryTheirText) {
  PostThrow([] { throw std::runtime_error("plain failure"); });
  ASSERT_TRUE(WaitForMessages(1));
  // An int is no std::exception and has no text to ask for, so a fixed message stands in. The wait
  // before this line keeps the first error from being replaced in the thrower.
  PostThrow([] { throw 42; });
  ASSERT_TRUE(WaitForMessages(2));
  PostThrow([] { throw std::bad_alloc(); }); // a user cannot read "std::bad_alloc"
  ASSERT_TRUE(WaitForMessages(3));
  EXPECT_EQ(messages,
            (std::vector<std::string>{"plain failure", "Unknown exception", "Out of memory"}));
}

TEST_F(ApplicationTest, AnErrorInAPaintIsReportedAndTheProgramGoesOn) {
  FailingControl control;
  control.resize(20, 20);
  control.show();
  // Forces a paint at once. show() may lead to one as well, so more than one message can arrive
  // and the test looks at the first.
  control.repaint();
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_EQ(messages.front(), "Paint failed");
  // The canvas is released after the failed paint.
  EXPECT_FALSE(control.Canvas()->Painting());
}

TEST_F(ApplicationTest, WithoutAHookTheErrorDialogShowsTheMessage) {
  Application()->SetOnException(TExceptionEvent());
  std::string title, text;
  // Set up before the error is posted, because the timer has to fire while the modal box is open
  // and close it from inside.
  QTimer::singleShot(20, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    box->accept();
  });
  PostThrow([] { throw Exception("Invalid input"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !text.empty(); }, 2000));
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(text, "Invalid input");
}

TEST_F(ApplicationTest, TheErrorDialogIsWideEnoughForItsTitle) {
  // A window manager puts an icon and up to three buttons of about 40 pixels beside the title.
  constexpr int kTitleBarButtons = 150;
  Application()->SetOnException(TExceptionEvent());
  const std::string savedTitle = Application()->Title();
  Application()->SetTitle("Velloran");
  // Zero also means that no box has been seen yet; the wait below ends when the width becomes
  // positive.
  int width = 0, needed = 0;
  QTimer::singleShot(20, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    width = box->width();
    needed =
        QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
    box->accept();
  });
  PostThrow([] { throw Exception("Invalid input"); });
  const bool shown = QTest::qWaitFor([&] { return width > 0; }, 2000);
  // Put back before the assertion, which would leave the function on failure and keep the changed
  // title for later tests.
  Application()->SetTitle(savedTitle);
  ASSERT_TRUE(shown);
  EXPECT_GE(width, needed);
}

TEST_F(ApplicationTest, ErrorsWhileTheDialogIsOpenShowNoSecondDialog) {
  Application()->SetOnException(TExceptionEvent());
  int dialogs = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || box->property("seen").toBool()) return;
    // Marks the box as handled, so a further tick of the poll does not count it again before it
    // closes.
    box->setProperty("seen", true);
    if (++dialogs == 1) {
      // A second dialog would open over this one; count it and close it.
      QTimer::singleShot(30, [&dialogs, box] {
        auto *other = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (other == nullptr || other == box) return;
        ++dialogs;
        other->accept();
      });
      PostThrow([] { throw Exception("second"); }); // fails while the first dialog is open
      // The look for a second dialog comes after 30 ms, so these 60 ms keep the first box open
      // past it.
      QTest::qWait(60);
    }
    box->accept();
  });
  poll.start(5);
  PostThrow([] { throw Exception("first"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs > 0; }, 2000));
  // A dialog that opens only after the first has closed is found by the still running poll; this
  // gives it time to appear.
  QTest::qWait(100);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(ApplicationTest, AnErrorFromATimerTickIsReported) {
  struct Failing {
    void Tick(TObject *ASender) {
      // Switched off before the throw, otherwise the one-millisecond timer would go on raising
      // errors.
      static_cast<TTimer *>(ASender)->SetEnabled(false);
      throw Exception("Tick failed");
    }
  } failing;
  TTimer timer;
  timer.SetInterval(1);
  timer.SetOnTimer(TDelegate<void(TObject *)>(&failing, &Failing::Tick));
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_EQ(messages.front(), "Tick failed");
}

TEST_F(ApplicationTest, KeysAreNotedBeforeTheyAreDelivered) {
  struct KeyControl : TCustomControl {
    bool escapeDownInHandler = false;
    void KeyDown(uint16_t &AKey, TShiftState) override {
      // Records the key state from inside the handler; asking after keyPress returned could not
      // tell which came first.
      escapeDownInHandler = AKey == VK_ESCAPE && IsKeyDown(VK_ESCAPE);
    }
  } control;
  control.show();
  QTest::keyPress(&control, Qt::Key_Escape);
  EXPECT_TRUE(control.escapeDownInHandler);
  EXPECT_TRUE(IsKeyDown(VK_ESCAPE));
  QTest::keyRelease(&control, Qt::Key_Escape);
  EXPECT_FALSE(IsKeyDown(VK_ESCAPE));

  QTest::keyPress(&control, Qt::Key_A);
  EXPECT_TRUE(IsKeyDown('A'));
  // No release of A is sent. Once the program is left, releases go elsewhere, so the deactivation
  // itself has to clear the held keys.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(Application(), &deactivate);
  EXPECT_FALSE(IsKeyDown('A'));
}

} // namespace
} // namespace velloran
