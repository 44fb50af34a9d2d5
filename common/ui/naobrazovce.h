#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose frame is `okno` goes so that it lies wholly within
// `volno` (a screen's available area); one larger than `volno` keeps its
// top-left corner inside it.
QPoint PolohaNaObrazovce(const QRect& okno, const QRect& volno);
