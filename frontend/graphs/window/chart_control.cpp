/*
 * Paints a chart on a Qt widget and turns clicks on the legend's check boxes into calls to the
 * owner. Each paint of a chart stores the layout PaintChart returns, and a left press is tested
 * against it, so hits match what was last drawn. A click changes nothing in the chart here; it
 * only passes the series number on through OnSeriesToggled.
 */
#include "frontend/graphs/window/chart_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "frontend/graphs/render/chart_painter.h"

namespace tolvar::graphs {
namespace {

class ChartWidget final : public QWidget {
 public:
  explicit ChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);  // the chart's own keys (Ctrl+F3, Ctrl+C, ...) reach it
  }
  const Chart* chart = nullptr;
  ChartLayout layout;
  std::function<void(std::size_t)> toggled;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!chart) {
      painter.fillRect(rect(), Qt::white);
      return;
    }
    layout = PaintChart(*chart, painter, QRectF(rect()), logicalDpiX());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (chart && chart->legend.checkBoxes && event->button() == Qt::LeftButton) {
      const QPointF at = event->position();
      for (const LegendEntry& entry : layout.legend) {
        const Rect& r = entry.box;
        // The hit area is as wide as it is high: a box at x 10 with height 12 takes clicks from x
        // 10 to 22. Entries for single points are passed over.
        if (entry.point == kNoPoint && at.x() >= r.x && at.x() <= r.x + r.height && at.y() >= r.y &&
            at.y() <= r.Bottom()) {
          if (toggled) toggled(entry.series);
          return;
        }
      }
    }
    QWidget::mousePressEvent(event);
  }
};

}  // namespace

ChartControl::ChartControl(const ui::ControlSite& site)
    : Control(site, ui::ControlKind::Label, new ChartWidget(site.parent)) {
  static_cast<ChartWidget*>(Widget())->toggled = [this](std::size_t series) {
    if (OnSeriesToggled) OnSeriesToggled(series);
  };
}

void ChartControl::SetChart(const Chart* chart) {
  static_cast<ChartWidget*>(Widget())->chart = chart;
  Refresh();
}

void ChartControl::Refresh() {
  if (Widget()) Widget()->update();
}

}  // namespace tolvar::graphs
