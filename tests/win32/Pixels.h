#pragma once

// Painted pixels read back: what a paint routine draws without a screen, and what a window shows.

#include <windows.h>

#include <vector>

// A `width` x `height` 32-bit bitmap for `dc`, rows from the top; `bits` points at its pixels.
inline HBITMAP topDownBitmap(HDC dc, int width, int height, unsigned** bits)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr, 0);
}

// `draw(dc)` into a `width` x `height` bitmap: its pixels as 0xRRGGBB, row by row from the top.
template <typename Draw> std::vector<unsigned> drawnPixels(int width, int height, Draw draw)
{
    HDC dc = CreateCompatibleDC(nullptr);
    unsigned* bits = nullptr;
    HBITMAP bitmap = topDownBitmap(dc, width, height, &bits);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    std::vector<unsigned> pixels(bits, bits + width * height);
    for (unsigned& p : pixels)
        p &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// `paint(dc)` drawn into a `width` x `height` bitmap filled with `background` first.
template <typename Paint>
std::vector<unsigned> paintedPixels(int width, int height, HBRUSH background, Paint paint)
{
    return drawnPixels(width, height, [&](HDC dc) {
        const RECT all { 0, 0, width, height };
        FillRect(dc, &all, background);
        paint(dc);
    });
}

// What `window`'s client area shows now, its children included (a window without WS_CLIPCHILDREN:
// its DC covers them): copied from the window's own DC, not painted anew.
inline std::vector<unsigned> shownPixels(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    HDC shown = GetDC(window);
    std::vector<unsigned> pixels = drawnPixels(client.right, client.bottom,
        [&](HDC dc) { BitBlt(dc, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY); });
    ReleaseDC(window, shown);
    return pixels;
}
