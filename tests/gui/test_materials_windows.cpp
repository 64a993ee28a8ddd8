// SPDX-License-Identifier: GPL-3.0-or-later
// The materials in the program: the Material column of the coefficient
// editors, where picking a library entry fills the region's coefficients in
// both editors and typing only names it, and Options > Materials..., which
// adds, edits and removes the user's entries and leaves the built-in ones
// alone. The user's library lives in a data folder of the test's own.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "editors/windows/material_box.h"
#include "base/file_io.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "materials/material_paths.h"
#include "materials/windows/frmmaterials.h"
#include "run/confirm_groups.h"
#include "editors/rock_types_editor.h"

using namespace cragwend;

namespace {

namespace fc = field::frmcoefficients;
namespace fc2 = field::frmcoefficients2;

// Runs fn on the top-level widget of that name once it is shown (a modal
// dialog opened by the click that follows), polling the event loop.
void whenShown(const char* name, std::function<void(QWidget*)> fn) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, name, fn] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible()) {
        timer->stop();
        timer->deleteLater();
        fn(w);
        return;
      }
  });
  timer->start(20);
}

// Picks the entry of that text from the box's list, as the mouse does: a
// click on the arrow opens the list (the rest of the box is its text).
void pick(QComboBox* box, const QString& text) {
  test::clickAt(box, QPoint(box->width() - 8, box->height() / 2));
  QAbstractItemView* view = box->view();
  QTRY_VERIFY(view->isVisible());
  const int row = box->findText(text);
  QVERIFY2(row >= 0, qPrintable(text));
  const QRect r = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport()->window()->windowHandle(), Qt::LeftButton, {},
                    view->viewport()->mapTo(view->viewport()->window(), r.center()));
  QTRY_VERIFY(!view->isVisible());
}

}  // namespace

class MaterialsWindows : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir data_;

  void writeUserLibrary() {
    MaterialLibrary lib;
    Material veg;
    veg.name = "veg";
    veg.values[index(Coefficient::en)] = 0.3;
    veg.values[index(Coefficient::mu)] = 0.55;
    lib.materials.push_back(veg);
    std::string error;
    QVERIFY2(saveMaterialLibrary(userMaterialsPath(), lib, error), error.c_str());
  }

 private slots:
  void initTestCase() {
    QVERIFY(data_.isValid());
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
  }
  void init() { writeUserLibrary(); }

  void pickingAMaterialFillsTheRegionInBothEditors() {
    test::ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    clickRockOption(t.project, 1);
    t.project.record.setText(field::frmrocktypes::text, 1, "0.5");
    QVERIFY(confirmEveryGroup(t.project).done);
    t.window->runCommand(ToolbarCommand::Restitution);
    gui::ChildWindow* restitution = t.window->window(Window::frmcoefficients);
    auto* box3 = restitution->findChild<gui::MaterialBox*>(QStringLiteral("txtmaterial_3"));
    QVERIFY(box3);
    const std::string etBefore = t.project.record.text(fc::Text2, 3);
    pick(box3, QStringLiteral("veg"));
    QCOMPARE(t.project.record.text(fc::txtmaterial, 3), std::string("veg"));
    QCOMPARE(t.project.record.text(fc::Text1, 3), std::string("0.3"));
    QCOMPARE(t.project.record.text(fc2::Text3, 3), std::string("0.55"));
    QCOMPARE(t.project.record.text(fc::Text2, 3), etBefore);  // veg gives no et
    QCOMPARE(restitution->findChild<QLineEdit*>(QStringLiteral("Text1_3"))->text(), QStringLiteral("0.3"));
    // The built-in entries are listed after the user's.
    QVERIFY(box3->findText(QStringLiteral("STONE: Flysch")) > box3->findText(QStringLiteral("veg")));
    QVERIFY(t.window->modified());

    // The other editor shows the region's material, and typing there only names it.
    t.window->runCommand(ToolbarCommand::RollingFriction);
    gui::ChildWindow* rolling = t.window->window(Window::frmcoefficients2);
    QCOMPARE(rolling->findChild<gui::MaterialBox*>(QStringLiteral("txtmaterial_3"))->currentText(), QStringLiteral("veg"));
    auto* box4 = rolling->findChild<gui::MaterialBox*>(QStringLiteral("txtmaterial_4"));
    test::keysTo(box4->lineEdit(), QStringLiteral("clay"));
    QCOMPARE(t.project.record.text(fc::txtmaterial, 4), std::string("clay"));
    QCOMPARE(t.project.record.text(fc2::Text3, 4), std::string(".5"));
  }

  void theMaterialsWindowEditsOnlyTheUsersEntries() {
    QWidget parent;
    gui::frmmaterials w(&parent);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget* table = w.table();
    QCOMPARE(table->rowCount(), 1 + 19);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("veg"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("yours"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("built-in"));

    // A built-in entry can be copied, not edited or removed.
    table->selectRow(1);
    QVERIFY(!test::child<QPushButton>(&w, "cmdedit")->isEnabled());
    QVERIFY(!test::child<QPushButton>(&w, "cmdremove")->isEnabled());
    QVERIFY(test::child<QPushButton>(&w, "cmdcopy")->isEnabled());

    // Add: a refusal keeps the form open with the reason; a good entry is written.
    bool refused = false;
    whenShown("frmmaterial", [&](QWidget* form) {
      test::type(form, "txtname", "scree");
      test::type(form, "txten", "0,4");
      test::click(form, "cmdok");
      refused = form->isVisible() &&
                test::child<QLabel>(form, "lblerror")->text() ==
                    QStringLiteral("en: \"0,4\" is not a number (use a point as the decimal separator)");
      test::type(form, "txten", "0.4");
      test::type(form, "txtmin_en", "0.2");
      test::type(form, "txtmax_en", "0.6");
      test::type(form, "txtsite", "north.rox");
      test::click(form, "cmdok");
    });
    test::click(&w, "cmdadd");
    QVERIFY(refused);
    MaterialLibrary saved;
    std::string error;
    QVERIFY(loadMaterialLibrary(userMaterialsPath(), false, saved, error));
    QCOMPARE(saved.materials.size(), size_t{2});
    const Material* scree = saved.find("scree");
    QVERIFY(scree);
    QCOMPARE(*scree->value(Coefficient::en), 0.4);
    QCOMPARE(scree->range(Coefficient::en)->max, 0.6);
    QCOMPARE(scree->source.site, std::string("north.rox"));

    // Edit the first entry: renamed, with its figures kept.
    table->selectRow(0);
    whenShown("frmmaterial", [](QWidget* form) {
      test::type(form, "txtname", "vegetated");
      test::click(form, "cmdok");
    });
    test::click(&w, "cmdedit");
    QVERIFY(loadMaterialLibrary(userMaterialsPath(), false, saved, error));
    QVERIFY(!saved.find("veg"));
    QCOMPARE(*saved.find("vegetated")->value(Coefficient::mu), 0.55);

    // Remove asks first.
    table->selectRow(0);
    QTimer::singleShot(100, [] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top)) box->button(QMessageBox::Yes)->click();
    });
    test::click(&w, "cmdremove");
    QVERIFY(loadMaterialLibrary(userMaterialsPath(), false, saved, error));
    QCOMPARE(saved.materials.size(), size_t{1});
    QCOMPARE(table->rowCount(), 1 + 19);
  }

  void aDamagedLibraryIsNotWrittenOver() {
    std::string reason;
    QVERIFY(replaceFile(userMaterialsPath(), "{damaged", reason));
    QWidget parent;
    gui::frmmaterials w(&parent);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!test::child<QPushButton>(&w, "cmdadd")->isEnabled());
    QVERIFY(test::child<QLabel>(&w, "lblstatus")->text().contains(QStringLiteral("not valid JSON")));
    QCOMPARE(w.table()->rowCount(), 19);  // the built-in ones are still shown
  }
};

QTEST_MAIN(MaterialsWindows)
#include "test_materials_windows.moc"
