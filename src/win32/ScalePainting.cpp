#include "win32/ScalePainting.h"

namespace dovrina::win32 {

void paintMarker(HDC dc, const RECT& r, COLORREF outline, int penWidth, int corner)
{
    HPEN pen = CreatePen(PS_INSIDEFRAME, penWidth, outline);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const int oldRop = SetROP2(dc, R2_MASKPEN);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

} // namespace dovrina::win32
