// Results window factory.
#include "results/windows/results_windows.h"

namespace cragwend::gui {

ChildWindow* createResultsWindow(AppContext&, Window, QWidget*) { return nullptr; }

}  // namespace cragwend::gui
