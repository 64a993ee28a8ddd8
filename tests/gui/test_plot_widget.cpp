// SPDX-License-Identifier: GPL-3.0-or-later
// The plot widget: user scale with y up, the named colours, the zoom
// rectangle, polylines and runs of circles, and the cached picture that an
// expose only copies and a growing surface only extends.
#include <QtTest/QtTest>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/plot_surface.h"
#include "gui/plot_widget.h"

using namespace cragwend;
using gui::PlotWidget;

namespace {

// A 200 x 100 pixel widget over the user square x 0..20, y 0..10, y up.
struct Fixture {
  Fixture() : surface("test") {
    surface.setScale(0, 10, 20, -10);
    widget.setSurface(&surface);
    widget.setFixedSize(200, 100);
    widget.show();
  }
  QImage picture() { return widget.grab().toImage(); }
  PlotSurface surface;
  PlotWidget widget;
};

QColor at(const QImage& img, QPointF userPixel) { return img.pixelColor(userPixel.toPoint()); }

}  // namespace

class PlotWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void userScaleHasYUpAndColoursAreExact() {
    Fixture f;
    f.surface.filledBox(0, 10, 5, 5, colour::teal);  // upper left quarter
    f.surface.setFill(true, colour::lightYellow);
    f.surface.circle(15, 2.5, 2, colour::midBlue);  // radius in x units: 20 px
    const QImage img = f.picture();
    QCOMPARE(at(img, {10, 10}), QColor(0, 128, 128));
    QCOMPARE(at(img, {10, 90}), QColor(255, 255, 255));
    QCOMPARE(at(img, {150, 75}), QColor(255, 255, 192));  // filled circle centre
    QCOMPARE(at(img, {150, 50}), QColor(255, 255, 255));  // 25 px above it: outside
    QCOMPARE(f.widget.toUser({50, 25}), QPointF(5, 7.5));
  }

  // The wheel zooms about the pointer, the middle button drags the view and
  // its double click puts it back; a ruler follows along its axis; a new
  // scale of the surface shows the whole again. Through the window, as a
  // mouse does.
  void wheelZoomsAndTheMiddleButtonPans() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.widget));
    PlotSurface rulerSurface("ruler");
    rulerSurface.setScale(0, 0, 20, 1);
    PlotWidget ruler(&rulerSurface);
    ruler.followView(&f.widget, Qt::Horizontal);
    f.widget.grab();  // painted once: the scale is known

    const QPointF at(150, 25), before = f.widget.toUser(at);
    QWheelEvent wheel(at, f.widget.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.widget, &wheel);
    QCOMPARE(f.widget.view().zoomX, 1.25);
    QVERIFY(QLineF(f.widget.toUser(at), before).length() < 1e-4);  // the point under the pointer stays under it
    QCOMPARE(ruler.view().zoomX, 1.25);
    QCOMPARE(ruler.view().zoomY, 1.0);

    const QPointF moved = f.widget.toUser({100, 50});
    QWindow* win = f.widget.windowHandle();
    QTest::mousePress(win, Qt::MiddleButton, {}, QPoint(100, 50));
    QTest::mouseMove(win, QPoint(120, 50));
    QTest::mouseRelease(win, Qt::MiddleButton, {}, QPoint(120, 50));
    // Dragged 20 pixels to the right: what was under the pointer still is.
    QVERIFY(std::abs(f.widget.toUser({120, 50}).x() - moved.x()) < 1e-4);
    QTest::mouseDClick(win, Qt::MiddleButton, {}, QPoint(120, 50));
    QCOMPARE(f.widget.view(), PlotWidget::View{});
    QCOMPARE(ruler.view(), PlotWidget::View{});

    QApplication::sendEvent(&f.widget, &wheel);
    f.surface.setScale(0, 20, 40, -20);
    f.widget.grab();
    QCOMPARE(f.widget.view(), PlotWidget::View{});
    QCOMPARE(f.widget.toUser({0, 0}), QPointF(0, 20));
  }

  void zoomRectangleIsDrawnOverThePicture() {
    Fixture f;
    PlotRect& z = f.surface.zoomRect();
    z = PlotRect{true, 2, 8, 4, 2, colour::teal, true};  // upper left corner (2, 8), 4 wide, 2 down
    f.surface.changedOverlay();
    f.widget.refresh();
    const QImage img = f.picture();
    QCOMPARE(at(img, {40, 30}), QColor(0, 128, 128));
    QCOMPARE(at(img, {40, 50}), QColor(255, 255, 255));
    z.visible = false;
    f.surface.changedOverlay();
    QCOMPARE(at(f.picture(), {40, 30}), QColor(255, 255, 255));
  }

  // What the cache paints must be what a full paint gives, however the
  // operations arrived.
  void incrementalPaintingMatchesAFullPaint() {
    Fixture f;
    f.surface.line(0, 0, 20, 10);
    QTest::qWait(10);
    f.picture();
    for (int i = 0; i < 50; ++i) {
      f.surface.circle(0.4f * i, 5 + 0.1f * i, 0.1f, colour::magenta);
      const float xs[] = {0.4f * i, 0.4f * i + 1, 0.4f * i + 2}, ys[] = {2, 3 + 0.05f * i, 2};
      if (i % 7 == 0) f.surface.polyline(xs, ys, 3, colour::midBlue);
      if (i % 9 == 0) f.surface.circles(xs, ys, 3, 0.2f, colour::grey);
      if (i % 10 == 0) {
        f.widget.refresh();
        f.picture();
      }
    }
    f.widget.refresh();
    const QImage grown = f.picture();

    PlotWidget fresh(&f.surface);
    fresh.setFixedSize(200, 100);
    fresh.show();
    QCOMPARE(grown, fresh.grab().toImage());
  }

  void exposeCopiesTheCacheAndGrowthPaintsOnlyNewOps() {
    Fixture f;
    for (int i = 0; i < 1000; ++i) f.surface.circle(i % 20, (i / 20) % 10, 0.3f, colour::grey);
    f.picture();
    const auto renders = f.widget.fullRenders();
    const auto painted = f.widget.opsRendered();
    QCOMPARE(painted, std::uint64_t(1000));

    for (int i = 0; i < 5; ++i) f.widget.repaint();  // exposes
    QCOMPARE(f.widget.fullRenders(), renders);
    QCOMPARE(f.widget.opsRendered(), painted);

    f.surface.line(1, 1, 2, 2);
    f.surface.line(2, 2, 3, 1);
    f.widget.refresh();
    f.picture();
    QCOMPARE(f.widget.fullRenders(), renders);
    QCOMPARE(f.widget.opsRendered(), painted + 2);

    f.surface.clear();  // a clear starts the picture again
    f.picture();
    QCOMPARE(f.widget.fullRenders(), renders + 1);

    f.widget.setFixedSize(300, 150);  // so does a new size
    f.picture();
    QCOMPARE(f.widget.fullRenders(), renders + 2);
  }

  // Past some tens of thousands of circles the circles skip the painter;
  // they must still land where the painter would put them. A run of circles
  // counts as the circles it holds.
  void manyCirclesStillLandInPlace() {
    for (const bool asRun : {false, true}) {
      Fixture f;
      if (asRun) {
        const std::vector<float> xs(30000, 1.0f), ys(30000, 1.0f);
        f.surface.circles(xs.data(), ys.data(), xs.size(), 0.1f, colour::magenta);
      } else {
        for (int i = 0; i < 30000; ++i) f.surface.circle(1, 1, 0.1f, colour::magenta);
      }
      f.surface.circle(10, 5, 2, colour::grey);  // centre (100, 50), radius 20 px
      f.surface.setFill(true, colour::lightYellow);
      f.surface.circle(15, 2, 1, colour::black);
      const QImage img = f.picture();
      QCOMPARE(at(img, {120, 50}), QColor(128, 128, 128));  // an outline pixel, not blended
      QCOMPARE(at(img, {100, 30}), QColor(128, 128, 128));
      QCOMPARE(at(img, {100, 50}), QColor(255, 255, 255));
      QCOMPARE(at(img, {150, 80}), QColor(255, 255, 192));
      QCOMPARE(at(img, {160, 80}), QColor(0, 0, 0));
      QCOMPARE(at(img, {11, 90}), QColor(128, 0, 128));
    }
  }

  // A polyline and a run of circles paint what the same lines and circles
  // drawn one by one paint, in the same places and colours.
  void polylineAndCircleRunPaintAsTheirSingleOperations() {
    const float xs[] = {1, 10, 19, 19, 5}, ys[] = {1, 9, 1, 6, 6};
    Fixture compact, single;
    compact.surface.polyline(xs, ys, 5, colour::red);
    compact.surface.setFill(true, colour::lightYellow);
    compact.surface.circles(xs, ys, 5, 0.6f, colour::teal);
    for (int i = 1; i < 5; ++i) single.surface.line(xs[i - 1], ys[i - 1], xs[i], ys[i], colour::red);
    single.surface.setFill(true, colour::lightYellow);
    for (int i = 0; i < 5; ++i) single.surface.circle(xs[i], ys[i], 0.6f, colour::teal);
    const QImage img = compact.picture();
    QVERIFY(at(img, {145, 50}) != QColor(255, 255, 255));  // on the line (10, 9)-(19, 1), away from the circles
    QCOMPARE(at(img, {100, 10}), QColor(255, 255, 192));  // inside the filled circle at (10, 9)
    QCOMPARE(img, single.picture());
  }

  // Points held elsewhere (two arrays, or interleaved with stride 2) paint
  // what the same points copied into the surface paint, also after their
  // holder let them go: the surface keeps them.
  void sharedPointsPaintAsCopiedOnes() {
    const float xs[] = {1, 10, 19, 19, 5}, ys[] = {1, 9, 1, 6, 6};
    Fixture copied, shared;
    copied.surface.polyline(xs, ys, 5, colour::red);
    copied.surface.setFill(true, colour::lightYellow);
    copied.surface.circles(xs, ys, 5, 0.6f, colour::teal);
    {
      auto interleaved = std::make_shared<std::vector<float>>();
      for (int i = 0; i < 5; ++i) interleaved->insert(interleaved->end(), {xs[i], ys[i]});
      auto columns = std::make_shared<std::vector<float>>(xs, xs + 5);
      columns->insert(columns->end(), ys, ys + 5);
      const float* c = columns->data();
      shared.surface.polyline(SharedPoints{interleaved, interleaved->data(), interleaved->data() + 1, 2}, 5,
                              colour::red);
      shared.surface.setFill(true, colour::lightYellow);
      shared.surface.circles(SharedPoints{columns, c, c + 5, 1}, 5, 0.6f, colour::teal);
    }
    QCOMPARE(shared.picture(), copied.picture());
  }

  // Small unfilled circles (the marks of an animated run) are stamped rather
  // than painted one by one; they must look as the painter paints them: the
  // same pixels marked, their shades within a few levels.
  void smallCirclesLookAsThePainterPaintsThem() {
    Fixture f;
    QImage painted(200, 100, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    QPainter g(&painted);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setBrush(Qt::NoBrush);
    const struct { float radius; Rgb colour; } kinds[] = {
        {0.1f, colour::magenta}, {0.1f, colour::brightGreen}, {0.2f, colour::green}, {0.35f, colour::blue}};
    // The first thousand or so circles of each kind are left to the painter;
    // these land off the picture.
    for (int i = 0; i < 8000; ++i) f.surface.circle(-50, 5, kinds[i % 4].radius, kinds[i % 4].colour);
    for (int i = 0; i < 400; ++i) {
      const auto& k = kinds[i % 4];
      // Overlapping marks along a curve, at every kind of position within a pixel.
      const float x = 0.5f + 0.0473f * i, y = 5 + 3 * std::sin(0.05f * i);
      f.surface.circle(x, y, k.radius, k.colour);
      g.setPen(QPen(QColor(k.colour.r, k.colour.g, k.colour.b), 0));
      g.drawEllipse(f.widget.toPixel({x, y}), k.radius * 10.0, k.radius * 10.0);
    }
    g.end();
    const QImage stamped = f.picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0, markedInOneOnly = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const QColor a = stamped.pixelColor(x, y), b = painted.pixelColor(x, y);
        const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        if ((a == Qt::white) != (b == Qt::white) && d > 8) ++markedInOneOnly;
        worst = std::max(worst, d);
      }
    QCOMPARE(markedInOneOnly, 0);
    QVERIFY2(worst <= 16, qPrintable(QStringLiteral("a shade differs by %1 levels").arg(worst)));
  }

  // The marks of an animated run keep their look however many arrive
  // between two frames: one frame of 25,000 paints what 25 frames of 1,000
  // paint (past 20,000 at once they were once rastered instead).
  void marksLookTheSameHoweverManyAFrameBrings() {
    Fixture many, few;
    for (Fixture* f : {&many, &few}) {
      f->surface.line(0, 0, 20, 10);
      f->picture();
    }
    for (int i = 0; i < 25000; ++i) {
      const float x = 0.5f + 0.00076f * i, y = 5 + 3 * std::sin(0.001f * i);
      const Rgb c = i % 3 == 0 ? colour::brightGreen : colour::magenta;
      many.surface.circle(x, y, 0.1f, c);
      few.surface.circle(x, y, 0.1f, c);
      if (i % 1000 == 999) {
        few.widget.refresh();
        few.picture();
      }
    }
    many.widget.refresh();
    QCOMPARE(many.picture(), few.picture());
  }

  void labelsAreWrittenAtTheirUserPlace() {
    Fixture f;
    f.surface.setLabel("Label(1)", "12", 10, 5);
    const QImage img = f.picture();
    // Some dark text pixels right of and below (100, 50), none left of it.
    int dark = 0, darkLeft = 0;
    for (int y = 50; y < 70; ++y)
      for (int x = 90; x < 130; ++x)
        if (img.pixelColor(x, y).lightness() < 128) (x < 100 ? darkLeft : dark)++;
    QVERIFY(dark > 0);
    QCOMPARE(darkLeft, 0);
  }
};

QTEST_MAIN(PlotWidgetTest)
#include "test_plot_widget.moc"
