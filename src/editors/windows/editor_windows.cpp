// Editor window factory.
#include "editors/windows/editor_windows.h"

namespace cragwend::gui {

ChildWindow* createEditorWindow(AppContext&, Window, QWidget*) { return nullptr; }

}  // namespace cragwend::gui
