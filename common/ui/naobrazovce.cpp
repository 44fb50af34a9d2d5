#include "common/ui/naobrazovce.h"

#include <algorithm>

QPoint PolohaNaObrazovce(const QRect& okno, const QRect& volno)
{
    return {std::clamp(okno.left(), volno.left(), std::max(volno.left(), volno.right() + 1 - okno.width())),
            std::clamp(okno.top(), volno.top(), std::max(volno.top(), volno.bottom() + 1 - okno.height()))};
}
