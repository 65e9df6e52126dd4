#include "app/window/main_window.h"
#include "platform/application.h"

// The process-wide objects the chart relies on are made before this line runs or on first use.
int main(int argc, char **argv) {
  velloran::TApplication app(argc, argv);
  app.SetTitle("Velloran");
  velloran::TfrmMain frmMain;
  frmMain.show();
  return app.Run();
}
