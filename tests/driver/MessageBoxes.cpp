// Message boxes: told apart from the program's own dialogs, read, answered,
// and their icon told from its pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "tests/driver/Driver.h"
#include "tests/driver/Internal.h"

namespace driver {

using internal::Send;

const char* IconKindName(IconKind kind) {
  switch (kind) {
    case IconKind::kNone:
      return "none";
    case IconKind::kError:
      return "error";
    case IconKind::kQuestion:
      return "question";
    case IconKind::kWarning:
      return "warning";
    case IconKind::kInformation:
      return "information";
    case IconKind::kUnknown:
      break;
  }
  return "unknown";
}

namespace {

// The message text and the icon of a message box: 0xFFFF and 0x14 on
// Windows, 0xFFFF and 0x440 (stc1) in Wine's template.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconIds[] = {0x14, 0x440};

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND MessageIcon(HWND box) {
  for (const int id : kMessageIconIds) {
    if (HWND icon = GetDlgItem(box, id)) {
      return icon;
    }
  }
  return nullptr;
}

}  // namespace

// A dialog of the program's own can have a label with the same id as a
// message box's text (IDC_STATIC is -1 too), so a message box is told by all
// of its children: one text, an icon, and buttons with the standard ids.
bool IsMessageBox(HWND window) {
  if (ClassName(window) != "#32770") {
    return false;
  }
  int texts = 0;
  for (HWND child : Children(window)) {
    const int id = GetDlgCtrlID(child);
    const std::string kind = ClassName(child);
    const bool isIcon = std::find(std::begin(kMessageIconIds), std::end(kMessageIconIds), id) !=
                        std::end(kMessageIconIds);
    if (kind == "Static" && id == kMessageTextId) {
      ++texts;
    } else if (!(kind == "Static" && isIcon) && !(kind == "Button" && id >= IDOK && id <= 11)) {
      return false;
    }
  }
  return texts == 1;
}

std::vector<HWND> MessageBoxes(DWORD pid) {
  std::vector<HWND> boxes = TopLevelWindows(pid);
  std::erase_if(boxes, [](HWND window) { return !IsMessageBox(window); });
  return boxes;
}

MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.window = box;
  info.caption = Caption(box);
  info.text = Text(box, kMessageTextId).value_or("");
  for (HWND child : Children(box)) {
    if (ClassName(child) == "Button" && IsWindowVisible(child)) {
      info.buttons.push_back(GetDlgCtrlID(child));
    }
  }
  info.icon = ReadMessageBoxIcon(box);
  return info;
}

std::string WhatItShows(DWORD pid) {
  std::string shown;
  for (HWND window : TopLevelWindows(pid)) {
    shown += "\n  " + ClassName(window) + " \"" + Caption(window) + "\"";
    if (IsMessageBox(window)) {
      shown += ": " + Text(window, kMessageTextId).value_or("(no text)");
    }
  }
  return shown.empty() ? "no window shown" : "windows shown:" + shown;
}

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, Duration timeout) {
  const HWND box = WaitForWindowWhere(pid, IsMessageBox, timeout);
  if (box == nullptr || !Responsive(box, timeout)) {
    return std::nullopt;
  }
  return ReadMessageBox(box);
}

namespace {

// 32-bit pixels of a w x h area, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> bits;
};

class Bitmap {
 public:
  Bitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
  }
  ~Bitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  bool Ok() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  Pixels Read() const {
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits_);
    return {width_, height_,
            std::vector<std::uint32_t>(first, first + static_cast<std::size_t>(width_ * height_))};
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Mean difference per colour channel, 0 to 255.
double Difference(const Pixels& a, const Pixels& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.bits.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      sum += std::abs(static_cast<int>((a.bits[i] >> shift) & 0xFF) -
                      static_cast<int>((b.bits[i] >> shift) & 0xFF));
    }
  }
  return sum / (3.0 * static_cast<double>(a.bits.size()));
}

// Only trusted when the icon is what is on the screen at its place.
bool Unobscured(HWND icon, const RECT& area) {
  const HWND box = GetAncestor(icon, GA_ROOT);
  const POINT probes[] = {{area.left, area.top},
                          {area.right - 1, area.top},
                          {area.left, area.bottom - 1},
                          {area.right - 1, area.bottom - 1},
                          {(area.left + area.right) / 2, (area.top + area.bottom) / 2}};
  for (const POINT probe : probes) {
    const HWND hit = WindowFromPoint(probe);
    if (hit == nullptr || GetAncestor(hit, GA_ROOT) != box) {
      return false;
    }
  }
  return true;
}

// Which standard icon the screen shows in `area`, if any.
std::optional<IconKind> TellIconAt(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  Bitmap shot(width, height);
  const HDC screen = GetDC(nullptr);
  const bool copied =
      shot.Ok() && BitBlt(shot.Dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!copied) {
    return std::nullopt;
  }
  const Pixels onScreen = shot.Read();
  // The standard icons leave their corners clear, so the top-left pixel is
  // the background they were drawn on.
  const std::uint32_t background = onScreen.bits.front();
  const HBRUSH brush =
      CreateSolidBrush(RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));

  struct Candidate {
    IconKind kind;
    LPCSTR resource;
  };
  const Candidate candidates[] = {{IconKind::kError, IDI_HAND},
                                  {IconKind::kQuestion, IDI_QUESTION},
                                  {IconKind::kWarning, IDI_EXCLAMATION},
                                  {IconKind::kInformation, IDI_ASTERISK}};
  IconKind best = IconKind::kUnknown;
  double bestDifference = 1e9;
  double secondDifference = 1e9;
  for (const Candidate& candidate : candidates) {
    Bitmap drawn(width, height);
    const RECT all{0, 0, width, height};
    FillRect(drawn.Dc(), &all, brush);
    DrawIconEx(drawn.Dc(), 0, 0, LoadIconA(nullptr, candidate.resource), width, height, 0, nullptr,
               DI_NORMAL);
    const double difference = Difference(onScreen, drawn.Read());
    if (difference < bestDifference) {
      secondDifference = bestDifference;
      bestDifference = difference;
      best = candidate.kind;
    } else if (difference < secondDifference) {
      secondDifference = difference;
    }
  }
  DeleteObject(brush);
  // The same drawing code paints both, so a match is exact but for noise;
  // the question and information icons differ by only about 5.
  if (bestDifference > 1.5 || secondDifference < bestDifference + 3.0) {
    return std::nullopt;
  }
  return best;
}

}  // namespace

IconKind ReadMessageBoxIcon(HWND box, Duration timeout) {
  const HWND icon = MessageIcon(box);
  if (icon == nullptr || !IsWindowVisible(icon)) {
    return IconKind::kNone;
  }
  // The handle belongs to the other process and cannot be drawn here, but
  // whether there is one at all can be asked.
  if (const std::optional<LRESULT> handle = Send(icon, STM_GETICON); !handle) {
    return IconKind::kUnknown;
  } else if (*handle == 0) {
    return IconKind::kNone;
  }
  // A box is shown before it has painted, and the more so on a loaded
  // machine: the icon is looked at until it is one of the standard ones.
  IconKind kind = IconKind::kUnknown;
  WaitUntil(
      [&] {
        RECT area;
        if (!GetWindowRect(icon, &area) || !Unobscured(icon, area)) {
          return true;
        }
        const std::optional<IconKind> told = TellIconAt(area);
        kind = told.value_or(IconKind::kUnknown);
        return told.has_value();
      },
      timeout);
  return kind;
}

bool AnswerMessageBox(HWND box, int buttonId) {
  return PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(box, buttonId))) != 0;
}

}  // namespace driver
