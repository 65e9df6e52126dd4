/*
 * Writes the manual page of the program that its argument names to standard output; a name that
 * matches neither program gives a usage line on standard error and status 2.
 */
#include <iostream>
#include <string>

#include "app/command_line/man_page.h"
#include "app/command_line/programs.h"

// Usage: velloran-man-page PROGRAM, with PROGRAM velloran or velloran-render.
int main(int argc, char **argv) {
  using namespace velloran;
  const std::string name = argc == 2 ? argv[1] : "";
  if (name == WindowProgram().Name)
    std::cout << ManPage(WindowProgram());
  else if (name == RenderProgram().Name)
    std::cout << ManPage(RenderProgram());
  else {
    std::cerr << "usage: velloran-man-page velloran|velloran-render\n";
    return 2;
  }
  return 0;
}
