// Where a minimized dialog draws its icon: centred in the client area. The
// division truncates toward zero, so an icon larger than the area sits at
// (0 - 32 + 1) / 2 = -15, not -16.
#ifndef QUENTHRA_UI_MINIMIZEDICON_H
#define QUENTHRA_UI_MINIMIZEDICON_H

struct IconOrigin {
  int x;
  int y;
};

constexpr IconOrigin MinimizedIconOrigin(int clientWidth, int clientHeight, int iconWidth,
                                         int iconHeight) {
  return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

#endif
