#pragma once

// What a paint routine draws, read back pixel by pixel without a screen.

#include <windows.h>

#include <vector>

// `paint(dc)` drawn into a `width` x `height` bitmap filled with `background` first: its pixels
// as 0xRRGGBB, row by row from the top.
template <typename Paint>
std::vector<unsigned> paintedPixels(int width, int height, HBRUSH background, Paint paint)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    unsigned* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all { 0, 0, width, height };
    FillRect(dc, &all, background);
    paint(dc);
    GdiFlush();
    std::vector<unsigned> pixels(bits, bits + width * height);
    for (unsigned& p : pixels)
        p &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}
